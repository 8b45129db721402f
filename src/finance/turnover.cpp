/*
 * Builds the SQL text and the bound values for a turnover query over a span of entry times. The
 * statements carry positional placeholders, so each SQL function has a partner that returns the
 * values, and both must get the same filter and document number. The range check stands apart: no
 * builder calls it, and an inverted range would simply match no rows.
 */
#include "finance/turnover.h"

#include "sales/outmemolinesql.h"

namespace finance {

QString TurnoverRangeError(const QDateTime& start, const QDateTime& end, QString* field)
{
    if (start.date() > end.date()) {
        if (field)
            *field = QStringLiteral("date");
        return QStringLiteral("起始日期不能大于截至日期！");
    }
    // Times count only when both ends fall on one day: 1 May 18:00 to 2 May 08:00 passes, while
    // 18:00 to 08:00 on the same day is refused.
    if (start.date() == end.date() && start.time() > end.time()) {
        if (field)
            *field = QStringLiteral("time");
        return QStringLiteral("起始时间不能大于截至时间！");
    }
    return {};
}

QStringList TurnoverDocumentFields()
{
    return {"PerOut_Date",  "Input_DateTime", "OutBase_No",     "Client_Name", "Leaguer_Card",
            "OShould_Amt",  "OReal_Amt",      "Owe_Amt",        "AmtMode_Name", "oBillType_Name",
            "Input_Man",    "Co_Seller",      "OutRemark"};
}

QStringList TurnoverLineFields()
{
    return {"Order_ID",  "RowNo",        "Material_ID",  "Material_Name", "MaterialUnit_Name",     "In_Date",
            "PerOut_Num", "Out_UnitPrice", "Retail_Price", "In_Amt",        "CurOut_Amt",            "Profit_Amt",
            "Out_Agio",  "StorePos_Name", "Sell_Amt",     "Batch_No",      "Valid_Date",            "Create_Date",
            "Material_Pattern", "Color_Name", "Create_Addr", "OBat_No",    "Row_Remark",            "Bar_No",
            "Out_Tax",   "MaterialBigType_Name", "MaterialTinyType_Name", "FitPrice", "MidType_Name",
            "ReagentType_Name", "IsAgentSale", "outList_No", "Protect_Month", "OutBase_No"};
}

namespace {

// The text starts with "and", so it can only follow a select that already has a where clause. The
// order of the question marks here fixes the order in TurnoverValues.
QString turnoverConditions(const TurnoverFilter& f)
{
    QString sql = QStringLiteral(" and ComUnit_ID=? and Input_DateTime>=? and Input_DateTime<=? ");
    if (!f.operatorName.trimmed().isEmpty())
        sql += QStringLiteral(" and Input_Man=? ");
    if (!f.seller.trimmed().isEmpty())
        sql += QStringLiteral(" and Co_Seller=? ");
    if (!f.amtMode.trimmed().isEmpty())
        sql += QStringLiteral(" and AmtMode_ID=? ");
    return sql;
}

} // namespace

QVariantList TurnoverValues(const TurnoverFilter& f)
{
    QVariantList v{f.unit, f.start, f.end};
    // Same blank test and same order as turnoverConditions. With only the seller set to " Li ",
    // the values are unit, start, end and "Li", for four placeholders. Adding a condition means
    // changing both places.
    for (const QString& s : {f.operatorName, f.seller, f.amtMode})
        if (!s.trimmed().isEmpty())
            v << s.trimmed();
    return v;
}

QString TurnoverDocumentsSql(const TurnoverFilter& f)
{
    // One row a document: its header line.
    return sales::OutLineSelect(TurnoverDocumentFields()) + QStringLiteral(" and RowNo=1 ") + turnoverConditions(f)
           + QStringLiteral(" order by Input_DateTime, OutBase_No ");
}

QString TurnoverLinesSql(const TurnoverFilter& f, const QString& docNo)
{
    // The test is for null, not for empty: an empty but non-null number still asks for one
    // document. TurnoverLineValues must branch on the same test, or the number of values no longer
    // fits the statement.
    if (!docNo.isNull())
        return sales::OutLineSelect(TurnoverLineFields()) + QStringLiteral(" and OutBase_No=? and ComUnit_ID=? order by RowNo ");
    return sales::OutLineSelect(TurnoverLineFields()) + turnoverConditions(f) + QStringLiteral(" order by OutBase_No, RowNo ");
}

QVariantList TurnoverLineValues(const TurnoverFilter& f, const QString& docNo)
{
    if (!docNo.isNull())
        return {docNo, f.unit};
    return TurnoverValues(f);
}

} // namespace finance
