/*
 * Makes the finance windows and queries known to the rest of the program in one call. Some windows
 * are registered here by name with a factory, others through their own declare functions, and one
 * hook is set to open the sale invoice query on a document.
 */
#include "finance/register.h"

#include "core/formregistry.h"
#include "core/hooks/finance.h"
#include "finance/incomequeries.h"
#include "finance/moneywindows.h"
#include "finance/tbizamtqry_f.h"
#include "finance/paymentwindows.h"
#include "finance/tdebtstatement_f.h"
#include "finance/tsupplierget_f.h"
#include "finance/tsupplierpay_f.h"
#include "finance/tiniamt_f.h"
#include "finance/tleaderqry_f.h"
#include "finance/tsaleprizeqry_f.h"
#include "finance/tsaleprize_f.h"
#include "finance/tsaleinvoice_f.h"
#include "finance/tsaleinvoiceqry_f.h"
#include "finance/tsaleinvoicestat_f.h"
#include "finance/tqryprofit_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentQueries();
    declarePaymentEntry();
    declareDebtStatements();
    declareIncomeEntry();
    declareExpenseEntry();
    // The factory runs when the form is asked for, so registering builds no window; the owner is
    // passed on to the new window.
    FormRegistry::registerForm(QStringLiteral("TIniAmt_F"), [](QWidget* owner) { return new TIniAmt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSalePrize_F"), [](QWidget* owner) { return new TSalePrize_F(owner); });
    declareMoneyWindows();
    declareTurnoverQuery();
    declareLeaderQuery();
    declareSalePrizeQuery();
    declareSaleInvoice();
    FormRegistry::registerForm(QStringLiteral("TSaleInvoiceQry_F"),
                               [](QWidget* owner) { return new TSaleInvoiceQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSaleInvoiceStat_F"),
                               [](QWidget* owner) { return new TSaleInvoiceStat_F(owner); });
    // Code that calls the hook needs no include of the window's header.
    hooks::finance::OpenSaleInvoiceQryOf.set([](const QString& outBaseNo) { TSaleInvoiceQry_F::ShowDocument(outBaseNo); });
    declareProfitTable();
}

} // namespace finance
