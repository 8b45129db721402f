/*
 * Describes, for each settlement side, the query window over saved receipts or payments, and
 * builds the SQL terms that narrow it. A side's constants are made once and handed out by
 * reference; the declaration and the kind filter read the form name and the kind column from them,
 * so those names are held in one place. The key column, the date column and the prepayment word
 * come from the settlement side itself.
 */
#include "finance/paymentqueries.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

PaymentQuerySide querySide(Side side)
{
    const SettlementSide& s = SideOf(side);
    PaymentQuerySide q;
    q.side = side;
    q.keyField = s.headerNo;
    q.offsetKind = s.prepaymentWord;
    q.offsetItem = QStringLiteral("仅显示") + s.prepaymentWord + QStringLiteral("抵消业务明细");
    if (side == Side::Receipt) {
        q.formName = QStringLiteral("TQryCome_F");
        q.typeField = QStringLiteral("Come_Type");
        q.moneyKind = QStringLiteral("经营收入");
        q.modifyRight = QStringLiteral("VR");
        q.sellerField = QStringLiteral("C_Seller");
    } else {
        q.formName = QStringLiteral("TQryGoAmt_F");
        q.typeField = QStringLiteral("Go_Type");
        q.moneyKind = QStringLiteral("经营支出");
        q.modifyRight = QStringLiteral("W3");
    }
    return q;
}

} // namespace

const PaymentQuerySide& PaymentQuerySideOf(Side side)
{
    // Both sides are built on the first call, whichever is asked for, and last until the program
    // ends, so a caller may keep the reference.
    static const PaymentQuerySide receipt = querySide(Side::Receipt), payment = querySide(Side::Payment);
    return side == Side::Receipt ? receipt : payment;
}

shared::QueryDeclaration PaymentQueryDeclaration(Side side)
{
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text;
    const QueryField::Footer sum = QueryField::Sum, count = QueryField::Count;
    const SettlementSide& s = SideOf(side);
    shared::QueryDeclaration d;
    d.formName = PaymentQuerySideOf(side).formName;
    d.variant = shared::QueryVariant::DateRange;
    d.dateField = s.headerDate;
    d.dateWord = s.dateWord;
    if (side == Side::Receipt) {
        // The where 1=1 lets further conditions be appended as they stand: each term built in this
        // file starts with its own "and".
        d.baseSql = QStringLiteral(" select * from V_aComeAmt where 1=1 ");
        // Receipts add a second own-records rule on C_Seller; the payment branch below declares
        // only the first.
        d.ownRecords = {shared::OwnRecordsRule::VT(), {QStringLiteral("XF"), QStringLiteral("C_Seller")}};
        d.field("ComeNo", "序号");
        d.field("Come_Type", "类别");
        d.field("Come_Date", "来款日期", date, true, count);
        d.field("ClientType_Name", "客户类别", code);
        d.field("Client_Property", "客户属性");
        d.field("Client_ID", "客户编号", text, false);
        d.field("Client_Name", "客户", code, true, count);
        d.field("C_Seller", "默认业务员");
        d.field("Come_Amt", "来款金额", text, true, sum);
        d.field("CheQue_No", "支票号");
        d.field("Invoice_No", "发票号");
        d.field("Input_Man", "录入人");
        d.field("Input_Date", "录入日期", date);
        d.field("Remark", "备注");
        return d;
    }
    d.baseSql = QStringLiteral(" select * from V_aGoAmt where 1=1 ");
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    d.field("GoNo", "付款编号");
    d.field("Go_Type", "类别");
    d.field("Go_Date", "付款日期", date, true, count);
    d.field("Go_Amt", "付款金额", text, true, sum);
    d.field("SupplierCom_ID", "供应商编号");
    d.field("SupplierCom_Name", "供应商", code);
    d.field("CheQue_No", "支票号");
    d.field("Invoice_No", "发票号");
    d.field("S_Seller", "采购员");
    d.field("SupplyType_Name", "供应商类别", code);
    d.field("Input_Man", "录入人");
    d.field("Input_Date", "录入日期", date);
    d.field("Remark", "备注");
    return d;
}

shared::SqlTerm PaymentKindFilter(Side side, const QString& kind)
{
    return {QStringLiteral(" and ") + PaymentQuerySideOf(side).typeField + QStringLiteral("=? "), {kind}};
}

shared::SqlTerm PaymentLinkCondition(Side side, const QString& number)
{
    // The key is bound as an integer: "17" asks for key 17. A text that is no number becomes 0
    // through toInt, so the term still restricts the result instead of dropping out.
    return {QStringLiteral(" and ") + SideOf(side).headerNo + QStringLiteral("=? "), {number.toInt()}};
}

} // namespace finance
