/*
 * Turns a document type into the query that feeds a custom print format, and reads the result into
 * rows. Each column is selected under a Chinese caption, which becomes its field name in the rows.
 * CustomFormatSql can hand out these captions in column order, and ReadCustomRows takes them back
 * together with the query, so both must come from the same call. The types "出库单", "入库单" and "价签"
 * are matched by literal text in several functions, which have to agree; another type yields empty
 * results, not an error.
 */
#include "printing/dialog/customformat.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/sqlsplit.h"
#include "core/tmvars_sql.h"
#include "printing/engine/report.h"

namespace printing {

namespace {

// The expression goes into the SQL as it stands and is read as Latin-1, so it stays ASCII. The
// caption is read as UTF-8 and must hold no double quote, which would end the alias.
struct CfColumn {
    const char* expr;
    const char* caption;
    bool price;  // the constant 0 when prices are not printed
};

// Rows that agree in every plain column merge into one, with the sums taken over them. A plain
// column added here must also go into cfSalesOutGroupBy, or the database rejects the query; an
// aggregate must stay out of it. min(RowNo) places the merged row: rows 2 and 5 print as 2.
const QList<CfColumn>& cfSalesOutColumns()
{
    static const QList<CfColumn> cols = {
        {"min(RowNo)", "行号", false}, {"PerOut_Date", "出库日期", false}, {"OutBase_No", "出库单号", false},
        {"Material_ID", "商品编号", false}, {"SelfDef_No", "自设编号", false}, {"Material_Name", "商品名称", false},
        {"MaterialUnit_Name", "单位", false}, {"Material_Pattern", "规格型号", false}, {"Create_Addr", "产地", false},
        {"StorePos_Name", "仓库", false}, {"ClientType_Name", "客户类型", false}, {"Client_Name", "客户名称", false},
        {"Tel", "客户电话", false}, {"Mobile", "客户手机", false}, {"Post_Addr", "客户地址", false},
        {"sum(PerOut_Num)", "出库数量", false}, {"Out_Agio", "折扣", false}, {"Out_UnitPrice", "出库单价", true},
        {"sum(Sell_Amt)", "零售金额", true}, {"sum(FitPrice)", "优惠额", true}, {"sum(CurOut_Amt)", "销售金额", true},
        {"sum(In_Amt)", "成本额", true}, {"sum(Profit_Amt)", "利润额", true}, {"Retail_Price", "零售价", true},
        {"sum(OShould_Amt)", "应收金额", true}, {"sum(OReal_Amt)", "实收金额", true}, {"sum(Owe_Amt)", "欠款", true},
        {"sum(TrafficFee)", "运费", false}, {"TrafficMode_Name", "运输方式", false}, {"Invoice_No", "票据号", false},
        {"Row_Remark", "行备注", false}, {"Co_Seller", "业务员", false}, {"MaterialBigType_Name", "大类", false},
        {"MaterialTinyType_Name", "小类", false}, {"MidType_Name", "中类", false}, {"Bar_No", "条码号", false},
        {"OutRemark", "备注", false}, {"Chk_Man", "质检员", false}, {"Keep_Man", "保管员", false}, {"Acc_Man", "会计", false},
        {"Check_Man", "复核员", false}, {"AmtMode_Name", "付款方式", false}, {"oBizType_Name", "业务类型", false},
        {"Out_Name", "经手人", false}, {"Leaguer_Card", "会员卡号", false}, {"Batch_No", "批号", false},
        {"Create_Date", "生产日期", false}, {"Valid_Date", "有效期至", false}, {"Authorize_No", "批准文号", false},
        {"Audit_Date", "审核日期", false}, {"Face_Quali", "外观质量", false}, {"Protect_Month", "保质期", false},
        {"Pack_Num", "包装数量", false}, {"ReagentType_Name", "剂型", false}, {"Cost_Price", "进货价", false},
        {"RefPrice", "默认零售价", false}, {"Lowest_Amt", "最低售价", false}, {"Job_Price", "批发价", false},
        {"IS_InVoice", "是否开票", false}, {"Car_Type", "车型", false}, {"Car_No", "车牌号", false},
        {"Car_KM", "维修里程", false}, {"sum(CardFee)", "刷卡费", false}, {"sum(InvoiceFee)", "发票费", false}};
    return cols;
}

// Out_UnitPrice and Retail_Price are grouped by even when prices are hidden and the select list
// shows 0 for them, so the same goods sold at 5 and at 6 remain two rows.
const char* const cfSalesOutGroupBy =
    "PerOut_Date,OutBase_No,Material_ID,SelfDef_No,Material_Name,MaterialUnit_Name,Material_Pattern,Create_Addr,"
    "StorePos_Name,ClientType_Name,Client_Name,Tel,Mobile,Post_Addr,Out_UnitPrice,Retail_Price,Out_Agio,TrafficMode_Name,"
    "Invoice_No,Row_Remark,Co_Seller,MaterialBigType_Name,MaterialTinyType_Name,MidType_Name,Bar_No,OutRemark,Chk_Man,"
    "Keep_Man,Acc_Man,Check_Man,AmtMode_Name,oBizType_Name,Out_Name,Leaguer_Card,Batch_No,Create_Date,Valid_Date,"
    "Authorize_No,Audit_Date,Face_Quali,Protect_Month,Pack_Num,ReagentType_Name,Cost_Price,RefPrice,Lowest_Amt,Job_Price,"
    "IS_InVoice,Car_Type,Car_No,Car_KM";

const QList<CfColumn>& cfStockInColumns()
{
    static const QList<CfColumn> cols = {
        {"In_Date", "入库日期", false}, {"InWare_No", "入库单号", false}, {"Material_ID", "商品编号", false},
        {"SelfDef_No", "自设编号", false}, {"Material_Name", "商品名称", false}, {"MaterialUnit_Name", "单位", false},
        {"Material_Pattern", "规格型号", false}, {"Create_Addr", "产地", false}, {"StorePos_Name", "仓库", false},
        {"SupplierCom_Name", "供应商", false}, {"In_Num", "入库数量", false}, {"Unit_Price", "单价", true},
        {"In_Amt", "入库金额", true}, {"Should_Amt", "应付金额", true}, {"Real_Amt", "实付金额", true},
        {"Owe_Amt", "欠款", true}, {"Job_Price", "批发价", true}, {"Retail_Price", "零售价", true},
        {"UnitPrice_Tax", "含税单价", true}, {"InTax_Amt", "含税金额", true}, {"AmtMode_Name", "付款方式", false},
        {"In_Name", "经手人", false}, {"iBizType_Name", "业务类型", false}, {"InRemark", "说明", false},
        {"Invoice_No", "票据号", false}, {"Row_Remark", "行备注", false}, {"Pack_Num", "包装数量", false},
        {"Bar_No", "条码号", false}, {"Batch_No", "批号", false}, {"Valid_Date", "有效期至", false},
        {"Create_Date", "生产日期", false}, {"ReagentType_Name", "剂型", false}, {"Face_Quali", "外观质量", false},
        {"Chk_Conclu", "验收结论", false}, {"Chk_Man", "质检员", false}, {"Keep_Man", "保管员", false},
        {"Acc_Man", "会计", false}, {"Buy_Man", "采购员", false}};
    return cols;
}

// The prices are not flagged, and CustomFormatSql passes false for nonePrice as well, so labels
// keep their prices whatever the caller chose.
const QList<CfColumn>& cfPriceColumns()
{
    static const QList<CfColumn> cols = {
        {"Material_ID", "商品号", false}, {"Material_Name", "商品名称", false}, {"MaterialUnit_Name", "计量单位", false},
        {"Material_Pattern", "规格型号", false}, {"Retail_Price", "零售价", false}, {"Job_Price", "批发价", false},
        {"Bar_No", "商品条码", false}, {"Create_Addr", "产地", false}, {"Gen_Name", "通用名称", false},
        {"SelfDef_No", "自设编号", false}, {"MaterialBigType_Name", "大类", false}, {"MidType_Name", "中类", false},
        {"MaterialTinyType_Name", "小类", false}};
    return cols;
}

// The select list: each column under its caption in double quotes.
QString cfSelectList(const QList<CfColumn>& cols, bool nonePrice, QStringList* fields)
{
    QStringList parts;
    for (const CfColumn& c : cols) {
        // Captions are appended, so the caller should pass an empty list. Leftovers would upset
        // the count in ReadCustomRows, which then falls back to the driver's names.
        if (fields)
            *fields << QString::fromUtf8(c.caption);
        // A hidden price keeps its place and caption: sum(In_Amt) as "成本额" becomes 0 as "成本额". The
        // number and order of fields therefore do not depend on nonePrice.
        const QString expr = c.price && nonePrice ? QStringLiteral("0") : QString::fromLatin1(c.expr);
        parts << expr + QStringLiteral(" as \"") + QString::fromUtf8(c.caption) + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

// An unknown type gives an empty string, so the result needs a test before it becomes part of a
// path.
QString CustomFormatFolder(const QString& docType)
{
    if (docType == QStringLiteral("出库单"))
        return QStringLiteral("RptOut");
    if (docType == QStringLiteral("入库单"))
        return QStringLiteral("RptIn");
    if (docType == QStringLiteral("价签"))
        return QStringLiteral("RptPrice");
    return {};
}

QString CustomFormatRight(const QString& docType)
{
    if (docType == QStringLiteral("出库单"))
        return QStringLiteral("B2");
    if (docType == QStringLiteral("入库单"))
        return QStringLiteral("B1");
    if (docType == QStringLiteral("价签"))
        return QStringLiteral("WL");
    return {};
}

popcode::BoundSql CustomFormatSql(const QString& docType, const QString& docNo, const QString& baseSql, bool nonePrice,
                                  const shared::PrintItemChoices& items, const QString& unit, QStringList* fields)
{
    popcode::BoundSql q;
    if (docType == QStringLiteral("出库单")) {
        // The bracket before "group by" has no partner in this text: PrnItemFilterSql has to
        // return a condition that leaves one open, even when no item is chosen. Sorting by the
        // quoted alias sorts by min(RowNo).
        q.sql = QStringLiteral(" select ") + cfSelectList(cfSalesOutColumns(), nonePrice, fields)
            + QStringLiteral(" from V_aOutMemo where OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 ")
            + shared::PrnItemFilterSql(items) + QStringLiteral(") group by ") + QString::fromLatin1(cfSalesOutGroupBy)
            + QStringLiteral(" order by \"行号\"");
        q.values = {docNo, unit};
    } else if (docType == QStringLiteral("入库单")) {
        q.sql = QStringLiteral(" select ") + cfSelectList(cfStockInColumns(), nonePrice, fields)
            + QStringLiteral(" from v_aAuditor where InWare_No=? and ComUnit_ID=?");
        q.values = {docNo, unit};
    } else if (docType == QStringLiteral("价签")) {
        // The condition taken from baseSql may use columns of its own view, so the select reads
        // from the view found there. V_aMateSel wins if both names occur, and v_aMaterial is the
        // fallback. The search relies on the blanks around the names.
        QString view = QStringLiteral(" v_aMaterial ");
        if (baseSql.contains(QStringLiteral(" V_aMateSel"), Qt::CaseInsensitive))
            view = QStringLiteral(" V_aMateSel ");
        else if (baseSql.contains(QStringLiteral(" V_aAuditor "), Qt::CaseInsensitive))
            view = QStringLiteral(" V_aAuditor ");
        // The text from "where" to the end is reused, with an "order by" if it has one; without a
        // "where" the view is read whole. "select * from V_aMateSel where Bar_No='7'" gives the
        // label columns from V_aMateSel with "where Bar_No='7'". No values are bound for this
        // type, so the reused text must hold no placeholders.
        const qsizetype where = sqlsplit::findWords(baseSql, QStringLiteral("where"), 0, true);
        q.sql = QStringLiteral(" select ") + cfSelectList(cfPriceColumns(), false, fields) + QStringLiteral(" from") + view
            + (where >= 0 ? baseSql.mid(where) : QString());
    }
    return q;
}

// The names are captions from the column lists above and must change with them. For "出库单", edition
// '2' hides all four, '4' just "剂型" and '1' just the three vehicle fields. "入库单" loses at most
// "剂型", and "价签" nothing.
QStringList CustomFormatHiddenFields(const QString& docType, char edition)
{
    QStringList hidden;
    if (docType == QStringLiteral("出库单") && edition != '4')
        hidden << QStringLiteral("车型") << QStringLiteral("车牌号") << QStringLiteral("维修里程");
    if ((docType == QStringLiteral("出库单") || docType == QStringLiteral("入库单")) && edition != '1' && edition != '3'
        && edition != '5')
        hidden << QStringLiteral("剂型");
    return hidden;
}

bool ReadCustomRows(const popcode::BoundSql& query, const QStringList& fields, TDataRows& rows)
{
    // Cleared first, so a failed query leaves no rows of an earlier call behind.
    rows = TDataRows();
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, query.sql, query.values))
        return false;
    // Captions are matched to columns by position with the count as the sole check, so a list of
    // the right length in another order would mislabel the values.
    const QSqlRecord rec = q.record();
    // The captions as written: Qt's Firebird driver hands column aliases over as Latin-1 text of
    // their UTF-8 bytes, with some of those bytes taken for blanks.
    if (fields.size() == rec.count())
        rows.Fields = fields;
    else
        for (int i = 0; i < rec.count(); ++i)
            rows.Fields << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows.Rows << row;
    }
    q.finish();
    return true;
}

} // namespace printing
