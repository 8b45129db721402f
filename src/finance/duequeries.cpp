/*
 * Supplies the statements and field lists for two lists of documents and their amounts: sales
 * documents on the receipt side, stock-in documents on the payment side. baseOf turns a lean view
 * and its listed columns into the list statement of one side; DueDeclaration puts that text into a
 * query declaration, while DueListSql binds it to a unit and appends filters. DueRowsSql takes its
 * statement from the side's DueSide, which DueSideOf builds once and then shares. Statement text
 * and bound values are written apart, so the order of the placeholders must be kept in step with
 * the order of the values.
 */
#include "finance/duequeries.h"

#include "core/tsyspara.h"
#include "shared/query/leanselect.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

// The header line of a sales document as V_aOutMemo gives it, with the client type's name.
const shared::LeanColumn kSaleHeadColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"RowNo", "a.RowNo", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"ClientType_Name", "ct.ClientType_Name", "ct"},
    {"Client_Property", "a.Client_Property", ""},
    {"Client_ID2", "a.Client_ID2", ""},
    {"Client_Name", "a.Client_Name", ""},
    {"Co_Seller", "a.Co_Seller", ""},
    {"OutBase_No", "a.OutBase_No", ""},
    {"OShould_Amt", "a.OShould_Amt", ""},
    {"OReal_Amt", "a.OReal_Amt", ""},
    {"Owe_Amt", "a.OShould_Amt - a.OReal_Amt", ""},
    {"PerOut_Date", "a.PerOut_Date", ""},
};
// An outer join, so that a document whose client type has no row in cClientType stays in the list
// with an empty type name.
const shared::LeanJoin kSaleHeadJoins[] = {
    {"ct", " left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID ", ""},
};
const shared::LeanView kSaleHeads{"V_aOutMemo", " from aOutMemo a ", kSaleHeadColumns, kSaleHeadJoins};

// The header line of a stock-in document as V_aAuditor gives it, with the supplier's name and buyer.
const shared::LeanColumn kStockInHeadColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"aOrder_ID", "a.aOrder_ID", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"InWare_No", "a.InWare_No", ""},
    {"In_Date", "a.In_Date", ""},
    {"S_Seller", "s.S_Seller", "s"},
    {"Supplier_Com", "a.Supplier_Com", ""},
    {"SupplierCom_Name", "s.SupplierCom_Name", "s"},
    {"Should_Amt", "a.Should_Amt", ""},
    {"Real_Amt", "a.Real_Amt", ""},
    {"Owe_Amt", "a.Should_Amt - a.Real_Amt", ""},
};
// Joined on unit and supplier number together: on the number alone, a supplier of another unit
// with the same number would match too and double the document's line.
const shared::LeanJoin kStockInHeadJoins[] = {
    {"s", " left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.Supplier_Com ", ""},
};
const shared::LeanView kStockInHeads{"V_aAuditor", " from aAuditor a ", kStockInHeadColumns, kStockInHeadJoins};

// Only the columns shown are listed. RowNo and ComUnit_ID are declared in kSaleHeadColumns but
// left out here, since they serve the conditions alone.
const QStringList kSaleListed{"ClientType_Name", "Client_Property", "Client_ID2", "Client_Name", "Co_Seller",
                              "OutBase_No", "OShould_Amt", "OReal_Amt", "Owe_Amt", "PerOut_Date"};
const QStringList kStockInListed{"InWare_No", "In_Date", "S_Seller", "Supplier_Com", "SupplierCom_Name",
                                 "Should_Amt", "Real_Amt", "Owe_Amt"};

// A document has one header line (RowNo 1 / aOrder_ID 1), so its header lines are its list as
// they stand: a distinct list (grouped on every column) gives the same rows at twice the cost.
QString baseOf(Side side)
{
    // Each statement ends in an open condition and a space, so callers add further " and ..."
    // parts directly. The test <>'' drops documents with an empty partner and also those where it
    // is null, because a comparison with null is not true in SQL.
    if (side == Side::Receipt)
        return shared::LeanSelect(kSaleHeads, kSaleListed) + QStringLiteral(" and RowNo=1 and Client_Name<>'' ");
    return shared::LeanSelect(kStockInHeads, kStockInListed) + QStringLiteral(" and aOrder_ID=1 and Supplier_Com<>'' ");
}

DueSide receivables()
{
    DueSide s;
    s.side = Side::Receipt;
    s.ledger = Ledger::Income;
    s.formName = QStringLiteral("TQryShouldGet_F");
    s.docField = QStringLiteral("OutBase_No");
    s.sellerField = QStringLiteral("Co_Seller");
    s.countFields = {QStringLiteral("Client_Name")};
    s.sumFields = {QStringLiteral("OShould_Amt"), QStringLiteral("OReal_Amt"), QStringLiteral("Owe_Amt")};
    s.limitedMenu = true;
    // The placeholders stand in the order document number, then unit, and DueRowsSql binds them in
    // that order. The payables statement must keep the same order, since one function serves both.
    s.rowsSql = QStringLiteral("select GetOrder_ID,GetCheQue_No,sGet_Date,GetRemark,sReal_Amt,"
                               "HandleMan,Input_Man,Input_Date,RidMark from aShouldGet where 1=1 "
                               " and OutListNo=? and ComUnit_ID = ? and EarnType_ID=1 ");
    s.rowKey = QStringLiteral("GetOrder_ID");
    // The grid order differs from the select list, so a field is to be found by its name and not
    // by its position in the statement.
    s.rowFields = {{"GetOrder_ID", "序号"},     {"GetCheQue_No", "发票号"}, {"sGet_Date", "收款日期"},
                   {"sReal_Amt", "实收金额"},   {"HandleMan", "经手人"},    {"Input_Man", "录入人"},
                   {"RidMark", "是否抵消预收"}, {"Input_Date", "录入日期"}, {"GetRemark", "备注"}};
    return s;
}

// sellerField and limitedMenu are not set here and keep their defaults: no seller column and the
// full grid menu.
DueSide payables()
{
    DueSide s;
    s.side = Side::Payment;
    s.ledger = Ledger::Expense;
    s.formName = QStringLiteral("TQryNeedPay_F");
    s.docField = QStringLiteral("InWare_No");
    s.countFields = {QStringLiteral("S_Seller"), QStringLiteral("SupplierCom_Name")};
    s.sumFields = {QStringLiteral("Should_Amt"), QStringLiteral("Real_Amt"), QStringLiteral("Owe_Amt")};
    s.sortedField = QStringLiteral("Supplier_Com");
    s.rowsSql = QStringLiteral("select ListNo,CheQue_No,sPay_Date,SupRemark,pReal_Amt,"
                               "HandleMan,Input_Man,Input_Date,RidMark2 from aSupplierPay where 1=1 "
                               " and InListNo=? and ComUnit_ID = ? and PayType_ID=1 ");
    s.rowKey = QStringLiteral("ListNo");
    s.rowFields = {{"ListNo", "序号"},         {"CheQue_No", "支票号"},     {"sPay_Date", "付款日期"},
                   {"pReal_Amt", "实付金额"},  {"RidMark2", "是否抵消预付"}, {"HandleMan", "经手人"},
                   {"Input_Man", "录入人"},    {"Input_Date", "录入日期"},  {"SupRemark", "备注"}};
    return s;
}

} // namespace

// Both descriptions are built on the first call and live until the program ends, so the returned
// reference may be kept. A value other than Receipt gives the payment side.
const DueSide& DueSideOf(Side side)
{
    static const DueSide receipt = receivables(), payment = payables();
    return side == Side::Receipt ? receipt : payment;
}

shared::QueryDeclaration DueDeclaration(Side side)
{
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text, real = FieldKind::Real;
    const QueryField::Footer sum = QueryField::Sum, count = QueryField::Count;
    shared::QueryDeclaration d;
    d.formName = DueSideOf(side).formName;
    // The same text as DueListSql starts from, but without the unit condition, which this
    // declaration does not add.
    d.baseSql = baseOf(side);
    d.variant = shared::QueryVariant::DateRange;
    if (side == Side::Receipt) {
        d.dateField = QStringLiteral("PerOut_Date");
        d.dateWord = QStringLiteral("出库日期");
        d.field("ClientType_Name", "客户类别", code);
        d.field("Client_Property", "客户属性");
        d.field("Client_ID2", "客户编号");
        d.field("Client_Name", "客户", code, true, count);
        d.field("Co_Seller", "业务员");
        // This changes the field added last, so it must stay directly behind the Co_Seller line; a
        // field put in between would get the seller's caption instead. A blank parameter leaves
        // the default caption.
        if (!SysPara.SellerTitle.trimmed().isEmpty())
            d.fields.last().caption = SysPara.SellerTitle.trimmed();
        d.field("PerOut_Date", "出库日期", date);
        d.field("OutBase_No", "出库单号");
        d.field("OShould_Amt", "应收金额", real, true, sum);
        d.field("OReal_Amt", "实收金额", real, true, sum);
        d.field("Owe_Amt", "欠款", real, true, sum);
        return d;
    }
    // Reached for the payment side only, as the receipt branch has returned.
    d.dateField = QStringLiteral("In_Date");
    d.dateWord = QStringLiteral("入库日期");
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    d.field("Supplier_Com", "供应商编号");
    d.field("SupplierCom_Name", "供应商", code, true, count);
    d.field("S_Seller", "采购员", text, true, count);
    d.field("InWare_No", "业务单号");
    d.field("In_Date", "业务日期", date);
    d.field("Should_Amt", "应付金额", real, true, sum);
    d.field("Real_Amt", "实付金额", real, true, sum);
    d.field("Owe_Amt", "欠款", real, true, sum);
    return d;
}

// The unit is the first bound value because its placeholder stands before the filters; a filter
// with one value thus gives the values unit, then filter value. The filters' text has to begin
// with " and ", as it continues the where clause.
shared::SqlTerm DueListSql(Side side, const QString& unit, const shared::SqlTerm& filters)
{
    shared::SqlTerm s{baseOf(side) + QStringLiteral(" and ComUnit_ID=? "), {unit}};
    s += filters;
    return s;
}

// The number is trimmed because it is compared with the stored number as text; the unit is bound
// as given.
shared::SqlTerm DueRowsSql(Side side, const QString& number, const QString& unit)
{
    return {DueSideOf(side).rowsSql, {number.trimmed(), unit}};
}

} // namespace finance
