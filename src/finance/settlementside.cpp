/*
 * Builds the two side descriptors, one of receipts and one of payments, and the sentences that are
 * put together from their words. SideOf is the way in: the two builder functions are local to this
 * unit, and callers get a reference to one shared, constant descriptor. Table names, column names
 * and captions thus stand in one place, and code written against SettlementSide needs no branch
 * for them.
 */
#include "finance/settlement.h"

#include "core/tmvars_format.h"

namespace finance {

// These get external linkage from the extern declarations in the included header. A constant
// pointer at namespace scope is otherwise local to its unit, and other units would fail to link.
const char* const kRemainderShort = "剩余金额不足，请重新标记！";
const char* const kAmountWrong = "金额输入错误！";
const char* const kAmountTypedWrong = "输入错误，请输入正确的金额！";

namespace {

// browseCaption stays empty on this side, and documentType keeps its default 1.
SettlementSide receiptSide()
{
    SettlementSide s;
    s.side = Side::Receipt;
    s.headerTable = QStringLiteral("aComeAmt");
    s.headerNo = QStringLiteral("ComeNo");
    s.headerPartner = QStringLiteral("Client_ID");
    s.headerDate = QStringLiteral("Come_Date");
    s.headerAmt = QStringLiteral("Come_Amt");
    s.headerType = QStringLiteral("Come_Type");
    s.ledgerTable = QStringLiteral("aShouldGet");
    s.ledgerId = QStringLiteral("GetOrder_ID");
    s.ledgerPartner = QStringLiteral("Get_ComName");
    s.ledgerCheque = QStringLiteral("GetCheQue_No");
    s.ledgerDate = QStringLiteral("sGet_Date");
    s.ledgerOwed = QStringLiteral("sGet_Amt");
    s.ledgerRemark = QStringLiteral("GetRemark");
    s.ledgerType = QStringLiteral("EarnType_ID");
    s.ledgerReal = QStringLiteral("sReal_Amt");
    s.ledgerDoc = QStringLiteral("OutListNo");
    s.ledgerRidMark = QStringLiteral("RidMark");
    s.ledgerRidAmt = QStringLiteral("Rid_Amt");
    // Set on this side only, as is docSeller; an empty name tells the engine that the side has no
    // seller column.
    s.ledgerSeller = QStringLiteral("Cs_Seller");
    s.prepaymentType = 4;
    s.docTable = QStringLiteral("aOutMemo");
    s.docNo = QStringLiteral("OutBase_No");
    s.docHead = QStringLiteral("RowNo");
    s.docPartner = QStringLiteral("Client_ID2");
    s.docDate = QStringLiteral("PerOut_Date");
    s.docShould = QStringLiteral("OShould_Amt");
    s.docReal = QStringLiteral("OReal_Amt");
    s.docSeller = QStringLiteral("Co_Seller");
    s.formKey = QStringLiteral("SupplyIn_F");
    s.caption = QStringLiteral("来款录入");
    s.partnerWord = QStringLiteral("客户");
    s.amountWord = QStringLiteral("来款金额");
    s.prepaymentWord = QStringLiteral("预收款");
    // Differs here from prepaymentWord, while the payment side uses one word for both, so the two
    // fields can't be merged.
    s.remainderWord = QStringLiteral("预收款项");
    s.dateWord = QStringLiteral("来款日期");
    s.owedWord = QStringLiteral("应收金额");
    s.realWord = QStringLiteral("实收金额");
    s.actionWord = QStringLiteral("收款");
    s.modifyCaption = QStringLiteral("修改来款录入明细");
    return s;
}

// ledgerSeller and docSeller stay empty, so a statement built from the descriptor must leave out
// the seller column when its name is empty.
SettlementSide paymentSide()
{
    SettlementSide s;
    s.side = Side::Payment;
    s.headerTable = QStringLiteral("aGoAmt");
    s.headerNo = QStringLiteral("GoNo");
    s.headerPartner = QStringLiteral("SupplierCom_ID");
    s.headerDate = QStringLiteral("Go_Date");
    s.headerAmt = QStringLiteral("Go_Amt");
    s.headerType = QStringLiteral("Go_Type");
    s.ledgerTable = QStringLiteral("aSupplierPay");
    s.ledgerId = QStringLiteral("ListNo");
    s.ledgerPartner = QStringLiteral("Supplier_Com");
    s.ledgerCheque = QStringLiteral("CheQue_No");
    s.ledgerDate = QStringLiteral("sPay_Date");
    s.ledgerOwed = QStringLiteral("sPay_Amt");
    s.ledgerRemark = QStringLiteral("SupRemark");
    s.ledgerType = QStringLiteral("PayType_ID");
    s.ledgerReal = QStringLiteral("pReal_Amt");
    s.ledgerDoc = QStringLiteral("InListNo");
    s.ledgerRidMark = QStringLiteral("RidMark2");
    s.ledgerRidAmt = QStringLiteral("Rid_Amt2");
    s.prepaymentType = 5;
    s.docTable = QStringLiteral("aAuditor");
    s.docNo = QStringLiteral("InWare_No");
    s.docHead = QStringLiteral("aOrder_ID");
    // The same column name as ledgerPartner above: a statement that joins both tables must qualify
    // it with the table.
    s.docPartner = QStringLiteral("Supplier_Com");
    s.docDate = QStringLiteral("In_Date");
    s.docShould = QStringLiteral("Should_Amt");
    s.docReal = QStringLiteral("Real_Amt");
    s.formKey = QStringLiteral("GoAmt_F");
    s.caption = QStringLiteral("付款录入");
    s.partnerWord = QStringLiteral("供应商");
    s.amountWord = QStringLiteral("付款金额");
    s.prepaymentWord = QStringLiteral("预付款");
    s.remainderWord = QStringLiteral("预付款");
    s.dateWord = QStringLiteral("付款日期");
    s.owedWord = QStringLiteral("应付金额");
    s.realWord = QStringLiteral("实付金额");
    s.actionWord = QStringLiteral("付款");
    s.modifyCaption = QStringLiteral("修改付款录入明细");
    s.browseCaption = QStringLiteral("浏览付款录入明细");
    return s;
}

} // namespace

// Each descriptor is built once, at the first call, and lives until the program ends, so callers
// may keep the reference.
const SettlementSide& SideOf(Side side)
{
    static const SettlementSide receipt = receiptSide();
    static const SettlementSide payment = paymentSide();
    return side == Side::Receipt ? receipt : payment;
}

// Takes the number and formats it here, unlike remainderQuestion, which takes finished text.
QString SettlementSide::offsetQuestion(double prepayment) const
{
    return QStringLiteral("该") + partnerWord + QStringLiteral("有") + prepaymentWord + QLatin1Char(' ')
           + TMVarsFormat::FormatAmt(prepayment) + QStringLiteral(" ，要抵消") + prepaymentWord + QStringLiteral("吗？");
}

QString SettlementSide::amountPrompt() const { return QStringLiteral("请输入") + amountWord; }

// Built on amountPrompt, so a change of wording there reaches both texts.
QString SettlementSide::amountMissing() const { return amountPrompt() + QStringLiteral("！"); }

// The remainder comes in as text, so the question repeats exactly the digits the window shows,
// with no second rounding.
QString SettlementSide::remainderQuestion(const QString& shownRemainder) const
{
    return QStringLiteral("剩余金额 ") + shownRemainder + QStringLiteral(" 将被自动转为") + remainderWord + QStringLiteral("，保存吗？");
}

// The date text goes in as given, so the caller decides its format.
QString SettlementSide::futureDateQuestion(const QString& logDate) const
{
    return dateWord + QStringLiteral(" 大于 系统日期") + logDate + QStringLiteral("，保存吗？");
}

} // namespace finance
