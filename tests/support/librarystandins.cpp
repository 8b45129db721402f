#include "support/librarystandins.h"

#include "core/formregistry.h"
#include "shared/declarations.h"
#include "shared/launchers/financeopeners.h"

using shared::PlaceholderRow;
using shared::WithHandBack;
using shared::WithWarnPanel;

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A form class should have one row: once the first is registered, hasForm() makes the loop
// below pass over a second.
const QList<shared::PlaceholderQuery>& LibraryStandInRows()
{
    // Most rows need only a class and its sources; the defaults then give one grid and no extra
    // controls. So TChkQry_F has one grid over V_aCheck, while TQryProfit_F names no source and
    // asks for five.
    const auto p = [](const char* cls, QStringList sources, int grids = 1, QStringList controls = {}) {
        return PlaceholderRow(cls, std::move(sources), grids, std::move(controls));
    };
    // Wrapped rows read from the inside out. For TCarFixQry_F, p() makes the row with two sources,
    // two grids and three controls, WithWarnPanel() takes that row, and WithHandBack() takes the
    // result together with the button name, its caption and the field Fix_No.
    static const QList<shared::PlaceholderQuery> rows{
        p("TQryBillIn_F", {"V_aAuditor"}, 2, {"btnLinkOut", "NLinkOut"}),
        p("TQryAuditor_F", {"V_aAuditor"}, 1, {"btnLinkOut", "NLinkOut", "btnRemainNum", "BtnInmemo", "NInModify"}),
        p("TQryOutMemo_F", {"V_aOutMemo"}, 1, {"NLinkIn", "btnLinkIn", "BtnOutmemo", "NOutModify"}),
        p("TInDentQry_F", {"V_aIndent"}, 2, {"btnNewInDent"}),
        p("TInDentMemoQry_F", {"V_aIndent"}),
        WithHandBack(p("TReceiptQry_F", {"V_aReceipt"}, 2, {"btnNewInDent"}), "btnGetInfor",
                     QStringLiteral("信息回带&G"), "Receipt_No"),
        p("TReceiptMemoQry_F", {"V_aReceipt"}),
        WithHandBack(WithWarnPanel(p("TQryBillOut_F", {"V_aOutMemo"}, 2,
                        {"btnPrintOut", "BtnOutmemo", "NOutView", "NOutModify", "NEditSettle2", "NEditSettle",
                         "NViewSettle", "NLink", "NLinkIn", "N4", "NIsPrice", "NModiAmtMode", "NDel", "NAllPaper", "N2",
                         "NLinkSettle", "btnPrintSettle"})),
                     "btnGetCarInfor", QStringLiteral("带回报修信息&G"), "Fix_No"),
        p("TQrycComUnit_F", {"V_cComUnit"}),
        WithWarnPanel(p("TQryClient_F", {"V_aClient"})),
        WithWarnPanel(p("TQrycSupplierCom_F", {"V_cSupplierCom"})),
        p("TStuffQry_F", {"aStuff"}),
        p("TBuyInvoiceQry_F", {"V_aBuyInvoice"}),
        p("TBuyInvoiceStat_F", {"V_aBuyInvoice"}),
        p("TMaterialQuery_F", {"V_aMaterial"}),
        p("TChkQry_F", {"V_aCheck"}),
        p("TChkBillQry_F", {"V_aCheck"}),
        p("TQryUnSalable_F", {}, 1, {"btnOK"}),
        p("TQryResortDays_F", {"V_rResortDays"}),
        p("TQryRemainNum_F", {"V_aRemainNum"}),
        p("TMateFlowQry_F", {"V_aMateFlow"}),
        p("TMediCareQry_F", {"V_gMediCare"}),
        p("TQryClientCardMemo_F", {"V_aCardInAmt"}),
        p("TQryClientSale_F", {}),
        p("TSupplierGetRpt_F", {"V_aSupplierPay"}),
        p("TSupplierRpt_F", {"V_aSupplierPay"}),
        p("TSupplyStat_F", {"V_r_ShouldGet"}, 2),
        p("TQryShouldGet_F", {"V_aShouldGet"}, 2),
        p("TQryNeedPay_F", {"V_aSupplierPay"}, 2),
        p("TQryGoAmt_F", {"V_aGoAmt"}),
        p("TQryCome_F", {"V_aComeAmt"}),
        p("TQryComeSum_F", {"V_aComeAmt"}),
        p("TClientVisitWarn_F", {"V_aClientVisit"}, 1, {"btnOK"}),
        p("TQryMoneyDay_F", {}),
        p("TCashFlow_F", {}),
        p("TBizAmtQry_F", {}, 2),
        p("TSalePrizeQry_F", {"V_rSalePrize"}),
        p("TSaleInvoiceQry_F", {"V_aSaleInvoice"}),
        p("TSaleInvoiceStat_F", {"V_aSaleInvoice"}),
        p("TQryProfit_F", {}, 5),
        p("TCarPreQry_F", {"V_bCarPre", "bCarPre"}),
        p("TQryFixPrize_F", {"V_bSettleMemo"}),
        WithHandBack(WithWarnPanel(p("TCarFixQry_F", {"V_bCarFix", "bCarFix"}, 2, {"btnAdd", "btnDel", "NLink"})),
                     "btnGetCarInfor", QStringLiteral("带回报修信息&G"), "Fix_No"),
        p("TCarMemoQry_F", {"V_bCarSubFix", "bCarSubFix"}, 1, {"btnAdd"}),
        WithHandBack(p("TOutPriceQry_F", {"V_aOutPrice"}, 2, {"btnNewOutPrice"}), "btnGetInfor", QStringLiteral("信息回带&G"),
                     "Price_No"),
        WithHandBack(p("TaHoldQry_F", {"V_aHold"}, 2, {"btnNewOutPrice"}), "btnGetInfor", QStringLiteral("信息回带&G"), "Hold_No"),
        WithHandBack(p("TaPactQry_F", {"V_aPact"}, 2, {"btnNewOutPrice"}), "btnGetInfor", QStringLiteral("信息回带&G"), "Pact_No"),
        p("TQrybSettle_F", {"V_bSettleMemo", "bSettle"}, 2, {"btnPrintBan", "btnEditSettle", "NEditSettle", "NViewSettle", "NLink"}),
        p("TQrybSettleMemo_F", {"V_bSettleMemo", "bSettle"}),
        p("TRecipeQry_F", {"V_gRecipe"}, 2),
        p("TRecRecipeQry_F", {"V_gRecHis"}, 4, {"pCn", "pFee", "pQry", "pClientSel"}),
    };
    return rows;
}

namespace {

// The sales invoice dialog's opener row, as finance declares it, for an executable without finance:
// the dialog opens as a placeholder.
void declareInvoiceStandIn()
{
    // A declaration that is already there wins, which also makes a repeated call harmless.
    if (shared::Declarations<shared::InvoiceDialogOpen>::find(QStringLiteral("OpenSaleInvoice")))
        return;
    // Both statements have their three placeholders in the same order: Order_ID, OutBase_No,
    // ComUnit_ID. Keep the two alike when changing either.
    shared::DeclareInvoiceDialog(
        QStringLiteral("OpenSaleInvoice"),
        {"WQ", "TSaleInvoice_F", QStringLiteral("出库单号为空时不能开票！"), "eOutBase_No", "eOrder_ID", "eOut_UnitPrice",
         "loBillType_Name", "lOutBase_No", "lPerOut_Num", "ePerOut_Num", "eCurOut_Amt",
         "select InvoiceState,oBillType_ID,oBillType_Name,Material_Name,Material_Pattern,PerOut_Num from V_aOutMemo "
         "where Order_ID=? and OutBase_No=? and ComUnit_ID=? ",
         " select InVoice_Date,InVoice_Num,Sale_InVoiceNo,InVoice_Man,Back_AmtDates,InVoice_Type,Remark from aSaleInvoice "
         "where Order_ID=? and OutBase_No=? and ComUnit_ID=? order by RowNo ",
         "oBillType_ID", "oBillType_Name", "PerOut_Num", "4", QStringLiteral("回款"), true});
}

} // namespace

// An empty list means the whole table, not nothing. With {"TChkQry_F"} only that form is
// registered, and only if it has no factory yet; a name without a row in the table is passed over
// without a message.
void RegisterLibraryStandIns(const QStringList& classes)
{
    if (classes.isEmpty())
        declareInvoiceStandIn();
    // The factory holds its own copy of the row, so it does not depend on the loop variable.
    for (const shared::PlaceholderQuery& row : LibraryStandInRows())
        if ((classes.isEmpty() || classes.contains(row.formClass)) && !FormRegistry::hasForm(row.formClass))
            FormRegistry::registerForm(row.formClass,
                                       [row](QWidget* owner) { return new shared::TQueryPlaceholder(row, owner); });
}

// Puts placeholders even where real forms are registered. An empty list clears nothing and then
// fills only the gaps, as RegisterLibraryStandIns() does for it.
void ReplaceByStandIns(const QStringList& classes)
{
    // The empty factory has to come first: the registration below skips a class for which
    // hasForm() is true, and relies on it being false after this. A class that has no row in the
    // table is left with the empty factory.
    for (const QString& cls : classes)
        FormRegistry::registerForm(cls, {});
    RegisterLibraryStandIns(classes);
}
