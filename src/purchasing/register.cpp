/*
 * Connects the purchasing windows and actions to the rest of the program at start-up. Form
 * factories go into FormRegistry under their class names, and the reopen and to-stock functions go
 * into the hooks of core/hooks/purchasing.h, through which callers reach them without the
 * purchasing headers. Nothing is opened here; the lambdas run when a form or an action is asked
 * for.
 */
#include "purchasing/register.h"

#include "core/formregistry.h"
#include "core/hooks/purchasing.h"
#include "purchasing/declarations.h"
#include "purchasing/reopenindent.h"
#include "purchasing/reopeninmemo.h"
#include "purchasing/reopenreceipt.h"
#include "purchasing/tindent_f.h"
#include "purchasing/tindentmemoqry_f.h"
#include "purchasing/tindentqry_f.h"
#include "purchasing/treceipt_f.h"
#include "purchasing/tqryauditor_f.h"
#include "purchasing/tqrybillin_f.h"
#include "purchasing/tinmemo_f.h"
#include "purchasing/tbuyinvoice_f.h"
#include "purchasing/tbuyinvoiceqry_f.h"
#include "purchasing/tbuyinvoicestat_f.h"
#include "purchasing/treceiptmemoqry_f.h"
#include "purchasing/treceiptqry_f.h"

namespace purchasing {

void registerPurchasing()
{
    // The key is plain text that the compiler does not check against the class. InDentReopenMember
    // gives the same text as its formClass, so a renamed form has to change in both places. Each
    // call of the factory creates a new window under the given owner.
    FormRegistry::registerForm(QStringLiteral("TInDent_F"), [](QWidget* owner) { return new TInDent_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TInDentQry_F"), [](QWidget* owner) { return new TInDentQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TInDentMemoQry_F"),
                               [](QWidget* owner) { return new TInDentMemoQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TReceipt_F"), [](QWidget* owner) { return new TReceipt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryAuditor_F"), [](QWidget* owner) { return new TQryAuditor_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryBillIn_F"), [](QWidget* owner) { return new TQryBillIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TInMemo_F"), [](QWidget* owner) { return new TInMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TBuyInvoice_F"), [](QWidget* owner) { return new TBuyInvoice_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TBuyInvoiceQry_F"),
                               [](QWidget* owner) { return new TBuyInvoiceQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TBuyInvoiceStat_F"),
                               [](QWidget* owner) { return new TBuyInvoiceStat_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TReceiptQry_F"), [](QWidget* owner) { return new TReceiptQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TReceiptMemoQry_F"),
                               [](QWidget* owner) { return new TReceiptMemoQry_F(owner); });

    declarePurchasing();
    namespace h = hooks::purchasing;
    // This hook gets a row as a map, so the row is first wrapped as a ReopenSource; the other
    // hooks pass the query grid on.
    h::ReopenInMemo.set([](const QVariantMap& row, QChar mode) { ReopenInMemo(shared::ReopenSource::fromRow(row), mode); });
    h::ReopenInDent.set([](TDataGrid* query, QChar mode) { ReopenInDent(query, mode); });
    // No mode is passed, because receiving an order has the fixed mode '1'.
    h::InDentToStock.set([](TDataGrid* query) { InDentToStock(query); });
    h::ReopenReceipt.set([](TDataGrid* query, QChar mode) { ReopenReceipt(query, mode); });
    h::ReceiptToStock.set([](TDataGrid* query) { ReceiptToStock(query); });
}

} // namespace purchasing
