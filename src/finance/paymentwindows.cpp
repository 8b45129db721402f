/*
 * Fills in the shared payment-entry window twice, once for customers and once for suppliers, and
 * makes both known to the rest of the program. Each constructor only hands a declaration of box
 * names, field names, captions and callbacks to the base class, which holds the behaviour. The
 * registration function ties each window's class name to a factory, an opener row and a reopener,
 * and has to run before any of these is asked for by name.
 */
#include "finance/paymentwindows.h"

#include "core/formregistry.h"
#include "core/picker/pickedrow.h"
#include "core/tsqllang.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/reopen/reopenpayment.h"

namespace finance {

// The declaration is built by a lambda called on the spot, because the base constructor needs it
// complete before this class has any state of its own. The callbacks in it capture nothing, so
// they do not depend on the window's lifetime.
TSupplyIn_F::TSupplyIn_F(QWidget* parent)
    : TPaymentEntry_F(
          [] {
              PaymentEntryDeclaration d;
              d.side = Side::Receipt;
              d.partnerBox = QStringLiteral("eClient_ID2");
              d.partnerNameBox = QStringLiteral("eClient_Name");
              d.partnerField = QStringLiteral("Client_ID");
              d.partnerNameField = QStringLiteral("Client_Name");
              d.dateBox = QStringLiteral("eCome_Date");
              d.historyButton = QStringLiteral("btnBuyHis");
              d.historyCaption = QStringLiteral("客户历史");
              d.paymentQueryButton = QStringLiteral("btnComeQry");
              d.billCaption = QStringLiteral("应收查询&Q");
              d.detailCaption = QStringLiteral("实收查询&R");
              // Set on the receipt side only; the payment declaration leaves the member at its
              // default.
              d.sellerColumn = true;
              // The unit itself is never a customer of its own receipts.
              d.pick = [](const QString& text, const QString& unit) {
                  // The condition is SQL text rather than bound values, so the unit goes through
                  // SQLLang.Quote. The leading and trailing blanks keep it apart from whatever
                  // text it is joined to.
                  return shared::PickClient(text, QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(unit)
                                                      + QStringLiteral(" and Client_ID<>") + SQLLang.Quote(unit)
                                                      + QLatin1Char(' '));
              };
              d.showHistory = &shared::ShowClientHis;
              d.historyShown = [](const QString& code) { return !code.isEmpty(); };
              d.openPayments = [](QWidget* caller) { shared::OpenQryCome(caller); };
              d.openBills = [](QWidget* caller) { shared::OpenQryShouldGet(caller); };
              d.openDetail = [](QWidget* caller) { shared::OpenQrySupplierGetMemo({}, caller); };
              d.openOther = [](QWidget* caller) { shared::OpenQrySupplierGetOther({}, caller); };
              return d;
          }(),
          parent)
{
}

// Built in the same way as the receipt window. A member added to one declaration usually needs its
// counterpart here, since nothing is shared between the two lambdas.
TGoAmt_F::TGoAmt_F(QWidget* parent)
    : TPaymentEntry_F(
          [] {
              PaymentEntryDeclaration d;
              d.side = Side::Payment;
              d.partnerBox = QStringLiteral("eSupplierCom_ID");
              d.partnerNameBox = QStringLiteral("eSupplierCom_Name");
              d.partnerField = QStringLiteral("SupplierCom_ID");
              d.partnerNameField = QStringLiteral("SupplierCom_Name");
              d.dateBox = QStringLiteral("eGo_Date");
              d.historyButton = QStringLiteral("btnSupHis");
              d.historyCaption = QStringLiteral("供货历史");
              d.paymentQueryButton = QStringLiteral("btnGoQry");
              d.billCaption = QStringLiteral("应付查询&Q");
              d.detailCaption = QStringLiteral("实付查询&R");
              // Neither the unit itself nor the opening-stock supplier is paid here.
              d.pick = [](const QString& text, const QString& unit) {
                  // Three conditions are joined: the supplier belongs to the unit, is not the unit
                  // itself and is not qch001.
                  return shared::PickSupplier(text, QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(unit)
                                                        + QStringLiteral(" and SupplierCom_ID<>") + SQLLang.Quote(unit)
                                                        + QStringLiteral(" and SupplierCom_ID<>")
                                                        + SQLLang.Quote(QStringLiteral("qch001")) + QLatin1Char(' '));
              };
              d.showHistory = &shared::ShowSupplierHis;
              // Excludes the same code as the picker condition above, so the two literals must
              // change together. An empty code has no history to show either.
              d.historyShown = [](const QString& code) { return !code.isEmpty() && code != QLatin1String("qch001"); };
              d.openPayments = [](QWidget* caller) { shared::OpenQryGoAmt(caller); };
              d.openBills = [](QWidget* caller) { shared::OpenQryNeedPay(caller); };
              d.openDetail = [](QWidget* caller) { shared::OpenQrySupplierPayMemo({}, caller); };
              d.openOther = [](QWidget* caller) { shared::OpenQrySupplierPayOther({}, caller); };
              return d;
          }(),
          parent)
{
}

void declarePaymentEntry()
{
    // The factory passes the owner on as the window's parent. The class name registered here is
    // repeated in the opener row below, and the two strings must stay equal.
    FormRegistry::registerForm(QStringLiteral("TSupplyIn_F"), [](QWidget* owner) { return new TSupplyIn_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TGoAmt_F"), [](QWidget* owner) { return new TGoAmt_F(owner); });
    // The last value names the same box as partnerBox in the window's declaration; renaming the
    // box means changing both.
    shared::DeclarePaymentEntry(QStringLiteral("OpenSupplyIn"), {"SupplyIn_F", "BF", QStringLiteral("来款录入"), "TSupplyIn_F",
                                                                 QStringLiteral("收款&A"), "eClient_ID2"});
    shared::DeclarePaymentEntry(QStringLiteral("OpenGoAmt"), {"GoAmt_F", "BE", QStringLiteral("付款录入"), "TGoAmt_F",
                                                              QStringLiteral("付款&A"), "eSupplierCom_ID"});
    // The reopen source is ignored: the same member is returned whatever asks for it.
    shared::DeclareReopener(QStringLiteral("ReopenSupplyIn"),
                            [](const shared::ReopenSource&) { return shared::SupplyInReopenMember(); });
    shared::DeclareReopener(QStringLiteral("ReopenGoAmt"),
                            [](const shared::ReopenSource&) { return shared::GoAmtReopenMember(); });
}

} // namespace finance
