/*
 * Describes the income and expense ledgers as data and leads from a ledger row to the document
 * behind it. LedgerSideOf supplies the field names, menu texts, rights and SQL in which the two
 * sides differ, and the filter, lookup and menu functions read them from there instead of
 * branching themselves. A stored document number passes through LedgerDocNumber, then
 * ReadLedgerDocument fetches the record, and ReopenLedgerDocument hands it to the sales or
 * purchasing hook. The field names in a side, its declaration and its grid order refer to the same
 * view columns and must change together.
 */
#include "finance/ledgerqueries.h"

#include <QAction>
#include <QMenu>

#include "core/hooks/purchasing.h"
#include "core/hooks/sales.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

LedgerSide incomeSide()
{
    LedgerSide s;
    s.ledger = Ledger::Income;
    s.docField = QStringLiteral("OutListNo");
    s.keyField = QStringLiteral("GetOrder_ID");
    s.typeField = QStringLiteral("EarnType_ID");
    s.receivedField = QStringLiteral("sReal_Amt");
    s.sellerField = QStringLiteral("Cs_Seller");
    s.otherCaption = QStringLiteral("其它款项查询");
    s.browseItem = QStringLiteral("NOutView");
    s.browseCaption = QStringLiteral("浏览出库单");
    s.browseRight = QStringLiteral("CJ");
    s.modifyItem = QStringLiteral("NOutModify");
    s.modifyCaption = QStringLiteral("修改出库单");
    s.modifyRight = QStringLiteral("BY");
    // ReadLedgerDocument binds by position, number first and unit second, so both sides must keep
    // this order of question marks.
    s.docSql = QStringLiteral("select * from V_aOutMemo where OutBase_No=? and ComUnit_ID=? ");
    // Income counts on the same column in the footer and the group; the expense side uses two
    // different columns.
    s.countField = s.groupCountField = QStringLiteral("Client_Name");
    s.countFormat = QStringLiteral("记录数：0");
    s.groupCountFormat = QStringLiteral("记录数0");
    // The same five columns carry the sum footer in LedgerDeclaration; a column added in one place
    // belongs in the other as well.
    s.sumFields = {QStringLiteral("sGet_Amt"), QStringLiteral("sReal_Amt"), QStringLiteral("Rid_Amt"),
                   QStringLiteral("Odd_Amt"), QStringLiteral("Remain_Amt")};
    s.sortedField = QStringLiteral("Get_ComName");
    return s;
}

// The seller field stays empty here, which marks a ledger without a seller column.
LedgerSide expenseSide()
{
    LedgerSide s;
    s.ledger = Ledger::Expense;
    s.docField = QStringLiteral("InListNo");
    s.keyField = QStringLiteral("ListNo");
    s.typeField = QStringLiteral("PayType_ID");
    s.receivedField = QStringLiteral("pReal_Amt");
    s.otherCaption = QStringLiteral("其它支出款项查询");
    // These columns remain in the declaration and at the end of the grid order; this list is what
    // marks them as hidden.
    s.keptHidden = {QStringLiteral("Supplier_Com"), QStringLiteral("ComUnit_ID"), QStringLiteral("ComUnit_Name")};
    s.browseItem = QStringLiteral("NInView");
    s.browseCaption = QStringLiteral("浏览入库单");
    s.browseRight = QStringLiteral("CI");
    s.modifyItem = QStringLiteral("NInModify");
    s.modifyCaption = QStringLiteral("修改入库单");
    s.modifyRight = QStringLiteral("BZ");
    s.docSql = QStringLiteral("select * from V_aAuditor where InWare_No=? and ComUnit_ID=? ");
    s.countField = QStringLiteral("Supplier_Com");
    s.countFormat = QStringLiteral("记录数 0");
    s.groupCountField = QStringLiteral("SupplierCom_Name");
    s.groupCountFormat = QStringLiteral("记录数 0");
    s.sumFields = {QStringLiteral("sPay_Amt"), QStringLiteral("pReal_Amt"), QStringLiteral("Rid_Amt2"),
                   QStringLiteral("Odd_Amt"), QStringLiteral("Remain_Amt")};
    s.sortedField = QStringLiteral("ListNo");
    return s;
}

} // namespace

const LedgerSide& LedgerSideOf(Ledger ledger)
{
    // Both sides are built on the first call, whichever ledger is asked for, and the returned
    // reference stays valid for the rest of the program.
    static const LedgerSide income = incomeSide(), expense = expenseSide();
    return ledger == Ledger::Income ? income : expense;
}

shared::QueryDeclaration LedgerDeclaration(Ledger ledger)
{
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text;
    const QueryField::Footer sum = QueryField::Sum, count = QueryField::Count;
    shared::QueryDeclaration d;
    d.variant = shared::QueryVariant::DateRange;
    if (ledger == Ledger::Income) {
        d.formName = QStringLiteral("TQrySupplierGet_F");
        // The condition that is always true gives the statement a where clause, so terms beginning
        // with " and ", such as those of LedgerModeFilter, can follow directly.
        d.baseSql = QStringLiteral(" select * from V_aShouldGet where 1=1 ");
        d.dateField = QStringLiteral("sGet_Date");
        d.dateWord = QStringLiteral("收款日期");
        // Income adds a second rule tied to the seller column; the expense ledger below has the
        // first rule alone.
        d.ownRecords = {shared::OwnRecordsRule::VT(), {QStringLiteral("XF"), QStringLiteral("Cs_Seller")}};
        d.field("GetOrder_ID", "序号");
        d.field("EarnType_Name", "收入类型", code);
        d.field("OutListNo", "业务单号");
        d.field("ClientType_Name", "客户类别", code);
        d.field("Client_Property", "客户属性");
        d.field("Get_ComName", "客户编号");
        // The explicit true is there to reach the footer argument after it; the fields without a
        // footer leave both out.
        d.field("Client_Name", "客户", code, true, count);
        d.field("Cs_Seller", "业务员");
        d.field("sGet_Date", "收款日期", date);
        d.field("GetCheQue_No", "发票号");
        d.field("sGet_Amt", "应收金额", text, true, sum);
        d.field("sReal_Amt", "实收金额", text, true, sum);
        d.field("Rid_Amt", "抵消预收金额", text, true, sum);
        d.field("Odd_Amt", "预收余额", text, true, sum);
        d.field("Remain_Amt", "欠款", text, true, sum);
        d.field("HandleMan", "经手人");
        d.field("Input_Man", "录入人");
        d.field("Input_Date", "录入日期", date);
        d.field("GetRemark", "备注");
        return d;
    }
    d.formName = QStringLiteral("TQrySupplierPay_F");
    d.baseSql = QStringLiteral(" select * from V_aSupplierPay where 1=1 ");
    d.dateField = QStringLiteral("sPay_Date");
    d.dateWord = QStringLiteral("付款日期");
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    d.field("ListNo", "序号");
    d.field("PayType_Name", "支出类型", code);
    d.field("SupplierCom_Name", "往来单位", code);
    d.field("InListNo", "业务单号");
    d.field("sPay_Date", "付款日期", date);
    d.field("sPay_Amt", "应付金额", text, true, sum);
    d.field("pReal_Amt", "实付金额", text, true, sum);
    d.field("CheQue_No", "支票号");
    d.field("RidMark2", "是否抵消预付");
    d.field("Rid_Amt2", "抵消预付金额", text, true, sum);
    d.field("Odd_Amt", "预付余额", text, true, sum);
    d.field("Remain_Amt", "欠款", text, true, sum);
    d.field("GoNo", "付款编号");
    d.field("HandleMan", "经手人");
    d.field("Input_Man", "录入人");
    d.field("Input_Date", "录入日期", date);
    d.field("SupRemark", "备注");
    d.field("ComUnit_ID", "单位编号");
    d.field("ComUnit_Name", "单位名称", code, false);  // never a condition
    d.field("Supplier_Com", "供应商编号", text, true, count);
    return d;
}

// Holds the same fields as LedgerDeclaration in a different sequence: the invoice number, for
// instance, follows the date among the conditions but stands after HandleMan in the grid. A field
// added to the declaration needs its place here too.
QStringList LedgerGridOrder(Ledger ledger)
{
    if (ledger == Ledger::Income)
        return {"GetOrder_ID", "EarnType_Name", "OutListNo", "ClientType_Name", "Client_Property", "Get_ComName",
                "Client_Name", "Cs_Seller", "sGet_Date", "sGet_Amt", "sReal_Amt", "Rid_Amt", "Odd_Amt",
                "Remain_Amt", "HandleMan", "GetCheQue_No", "Input_Man", "Input_Date", "GetRemark"};
    return {"ListNo", "PayType_Name", "SupplierCom_Name", "InListNo", "sPay_Date", "sPay_Amt", "pReal_Amt",
            "CheQue_No", "Rid_Amt2", "RidMark2", "Odd_Amt", "Remain_Amt", "GoNo", "HandleMan", "Input_Man",
            "Input_Date", "SupRemark", "Supplier_Com", "ComUnit_ID", "ComUnit_Name"};
}

// Mode 'A' for income gives " and EarnType_ID=1 and sReal_Amt<>0 "; mode 'B' for expense gives "
// and PayType_ID<>1 ". A null never satisfies these comparisons in SQL, so rows with a null type
// drop out of both modes, and rows with a null received amount out of 'A'. The names come from the
// fixed sides, so nothing needs binding.
shared::SqlTerm LedgerModeFilter(Ledger ledger, QChar mode)
{
    const LedgerSide& s = LedgerSideOf(ledger);
    if (mode == QLatin1Char('A'))
        return {QStringLiteral(" and ") + s.typeField + QStringLiteral("=1 and ") + s.receivedField
                    + QStringLiteral("<>0 "),
                {}};
    if (mode == QLatin1Char('B'))
        return {QStringLiteral(" and ") + s.typeField + QStringLiteral("<>1 "), {}};
    return {};
}

QString LedgerDocNumber(const QString& stored)
{
    // Trimming comes before the comparison, so a padded " -1 " also counts as no document, and
    // blank text stays blank.
    const QString number = stored.trimmed();
    return number == QLatin1String("-1") ? QString() : number;
}

QVariantMap ReadLedgerDocument(Ledger ledger, const QString& number)
{
    // Returns before any database access when the row names no document. Callers see the same
    // empty map as when no record is found.
    if (LedgerDocNumber(number).isEmpty())
        return {};
    return shared::ReadRecord(LedgerSideOf(ledger).docSql, {number.trimmed(), TDBVarUnit::CurComUnit_ID});
}

void ReopenLedgerDocument(Ledger ledger, const QString& number, QChar mode)
{
    const QVariantMap document = ReadLedgerDocument(ledger, number);
    // Covers both a row without a document and a number that is not found in the current unit, so
    // the hooks below receive a filled record.
    if (document.isEmpty())
        return;
    if (ledger == Ledger::Income)
        hooks::sales::ReopenOutMemo(document, mode);
    else
        hooks::purchasing::ReopenInMemo(document, mode);
}

QList<shared::QueryCommand> LedgerDocumentCommands(Ledger ledger, const QString& docField)
{
    const LedgerSide& s = LedgerSideOf(ledger);
    // The field name is captured by value because the commands, and this test with them, outlive
    // the call. The test reads the current row each time it runs, so blank and "-1" both count as
    // unlinked.
    const auto linked = [docField](const shared::TQueryForm& w) { return !LedgerDocNumber(w.currentValue(docField)).isEmpty(); };
    using C = shared::QueryCommand;
    // The two rows differ in their texts, right and mode letter: '0' browses and 'E' modifies.
    // They share one test for a linked document.
    return {
        {C::Reopen, s.browseItem, s.browseCaption, s.browseRight, QLatin1Char('0'), C::Row, C::Enabled, linked, {}, {}},
        {C::Reopen, s.modifyItem, s.modifyCaption, s.modifyRight, QLatin1Char('E'), C::Row, C::Enabled, linked, {}, {}},
    };
}

void InsertLedgerDocumentItems(Ledger ledger, QMenu* menu)
{
    const LedgerSide& s = LedgerSideOf(ledger);
    // The anchor is taken before anything is inserted. Placing both items and the separator ahead
    // of this same action gives browse, modify, separator, then the old items. In an empty menu
    // the anchor is null, and Qt then appends, which keeps the same order.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
    for (const auto& [name, caption] : {std::pair{s.browseItem, s.browseCaption}, std::pair{s.modifyItem, s.modifyCaption}}) {
        // The menu is the parent and deletes the action with itself; the object name is the side's
        // item name.
        auto* a = new QAction(caption, menu);
        a->setObjectName(name);
        menu->insertAction(first, a);
    }
    menu->insertSeparator(first);
}

bool ZeroEmptyOffsets(const QString& unit)
{
    // Arithmetic with null gives null in SQL, hence the zeros. The null test restricts the write
    // to rows still empty, so a repeated run changes nothing further.
    return TMVarsSql::ExecSql(QStringLiteral(" update aSupplierPay set Rid_Amt2=0 where ComUnit_ID=? and Rid_Amt2 is null "),
                              {unit});
}

bool SellerShown() { return SysPara.ViewSeller == QLatin1String("Y"); }

} // namespace finance
