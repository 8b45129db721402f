#include "finance/register.h"

#include "core/formregistry.h"
#include "finance/incomequeries.h"
#include "finance/moneywindows.h"
#include "finance/tbizamtqry_f.h"
#include "finance/paymentwindows.h"
#include "finance/tdebtstatement_f.h"
#include "finance/tsupplierget_f.h"
#include "finance/tsupplierpay_f.h"
#include "finance/tiniamt_f.h"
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
    FormRegistry::registerForm(QStringLiteral("TIniAmt_F"), [](QWidget* owner) { return new TIniAmt_F(owner); });
    declareMoneyWindows();
    declareTurnoverQuery();
    declareProfitTable();
}

} // namespace finance
