/*
 * Connects the sales module to the rest of the program at run time. Forms go into a registry under
 * their class name, so a window can be made from a string and an owner, and the printing, drawer,
 * display and reopening routines go into hook objects, so code that calls a hook needs only the
 * hook header. Nothing is opened or printed here: each lambda runs only when its form or hook is
 * asked for. None of the lambdas captures anything, so they depend on no state of this function.
 */
#include "sales/register.h"

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "sales/declarations.h"
#include "sales/posdevices.h"
#include "sales/posreceipt.h"
#include "sales/reopenoutmemo.h"
#include "sales/tcardchange_f.h"
#include "sales/tcardinamt_f.h"
#include "sales/tcardinamtqry_f.h"
#include "sales/tchangecasher_f.h"
#include "sales/tclientnumstat_f.h"
#include "sales/tclientvisit_f.h"
#include "sales/tclientvisitqry_f.h"
#include "sales/tclientvisitwarn_f.h"
#include "sales/tinsiderqry_f.h"
#include "sales/toutmemo_f.h"
#include "sales/tqrybillout_f.h"
#include "sales/tqryclientcardmemo_f.h"
#include "sales/tqryclientsale_f.h"
#include "sales/tqryoutmemo_f.h"
#include "sales/tqryscore_f.h"

namespace sales {

void registerSales()
{
    // The key must match the string used for the lookup exactly; OutMemoReopenMember names this
    // same "TOutMemo_F" as its form class. A renamed class whose key is not renamed with it still
    // compiles, since the compiler cannot check the text. Every call of a factory makes a new
    // window and hands the owner to its constructor.
    FormRegistry::registerForm(QStringLiteral("TOutMemo_F"), [](QWidget* owner) { return new TOutMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryOutMemo_F"), [](QWidget* owner) { return new TQryOutMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryBillOut_F"), [](QWidget* owner) { return new TQryBillOut_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChangeCasher_F"), [](QWidget* owner) { return new TChangeCasher_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCardInAmt_F"), [](QWidget* owner) { return new TCardInAmt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCardChange_F"), [](QWidget* owner) { return new TCardChange_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCardInAmtQry_F"), [](QWidget* owner) { return new TCardInAmtQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TInsiderQry_F"), [](QWidget* owner) { return new TInsiderQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryScore_F"), [](QWidget* owner) { return new TQryScore_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryClientCardMemo_F"),
                               [](QWidget* owner) { return new TQryClientCardMemo_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryClientSale_F"), [](QWidget* owner) { return new TQryClientSale_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TClientVisit_F"), [](QWidget* owner) { return new TClientVisit_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TClientVisitWarn_F"),
                               [](QWidget* owner) { return new TClientVisitWarn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TClientVisitQry_F"), [](QWidget* owner) { return new TClientVisitQry_F(owner); });
    declareSales();
    // The hook carries a plain row map, which is turned into a ReopenSource here, so callers need
    // no type from the reopen code. The lambda also settles which ReopenOutMemo overload is meant,
    // as the bare name would be ambiguous.
    hooks::sales::ReopenOutMemo.set(
        [](const QVariantMap& row, QChar mode) { ReopenOutMemo(shared::ReopenSource::fromRow(row), mode); });
    hooks::sales::OpenCashDrawer.set([] { OpenCashDrawer(); });
    hooks::sales::ShowCustomerDisplay.set([](const QString& code, const QString& amount) { ShowCustomerDisplay(code, amount); });
    // The routine's bool result is dropped here, so a caller going through the hook does not learn
    // that no receipt was printed; code that needs to know must call sales::PrintReceipt directly.
    hooks::sales::PrintReceipt.set([](const QString& target, const QString& number, const QString& amtModeName,
                                      const QString& numSum, const QString& realAmt, const QString& cashAmt,
                                      const QString& change, const QString& fitPrice) {
        PrintReceipt(target, number, amtModeName, numSum, realAmt, cashAmt, change, fitPrice);
    });
    // Not overloaded and returning void, this one can be set by its address without a wrapper.
    hooks::sales::PreviewReceiptStyles.set(&PreviewReceiptStyles);
    hooks::sales::ShowClientQuantityStat.set([](const QString& storeName, const QString& reportMaker,
                                                const QString& periodText, const QString& condition,
                                                const QVariantList& conditionValues, const QString& reportDate) {
        ShowClientQuantityStat(storeName, reportMaker, periodText, condition, conditionValues, reportDate);
    });
    // Here too the result is dropped: a note that could not be written goes unreported through the
    // hook.
    hooks::sales::PrintHandOverNote.set(
        [](const QString& before, const QString& handled, const QString& after) { PrintHandOverNote(before, handled, after); });
}

} // namespace sales
