/*
 * Works out sales profit from the aOutMemo lines as a summary, as single lines, or totalled by
 * salesman, client, supplier or day. A filter becomes SQL text and a separate list of bound
 * values, which must agree in number and order. The inner statement picks and groups the lines,
 * and the outer one adds names and profit around it. The summary can also be put together in the
 * program from keyed lookups, with the same columns and arithmetic as its statement. Column names
 * for each view are listed in the order its statement selects them.
 */
#include "finance/profit.h"

#include <QDateTime>

#include "core/grid/tquerymodel.h"
#include "shared/query/leanselect.h"

namespace finance {

namespace {

// The figures of a line (alias a: aOutMemo). The summary and the lines split the cost into the
// part the stock-in price gives and the quantity costed at the dictionary price, priced once the
// goods are joined to the groups; the totals by salesman, client, supplier and day price every
// line at once against its goods (m), which is cheaper than grouping on the goods as well.
const char* const kLineFigures =
    "a.PerOut_Num as PerOut_Num, "
    "case when coalesce(a.Unit_Price, 0) = 0 then 0 else a.Unit_Price * a.PerOut_Num end as In_Known, "
    "case when coalesce(a.Unit_Price, 0) = 0 then a.PerOut_Num else 0 end as Cost_Num, "
    "coalesce(a.PerOut_Num * a.Out_UnitPrice, 0) as CurOut_Amt, "
    "coalesce(a.CardFee, 0) as CardFee, coalesce(a.InvoiceFee, 0) as InvoiceFee";
// The line figures, summed. Keeping known cost and unpriced quantity apart is sound only because
// the summary also groups on the goods, so one dictionary price fits the whole quantity. For
// example, 3 pieces at 10 and 2 without a price give In_Known 30 and Cost_Num 2; at a dictionary
// price of 12 the cost is 30 + 24 = 54.
const char* const kGroupFigures =
    "sum(a.PerOut_Num) as PerOut_Num, "
    "sum(case when coalesce(a.Unit_Price, 0) = 0 then 0 else a.Unit_Price * a.PerOut_Num end) as In_Known, "
    "sum(case when coalesce(a.Unit_Price, 0) = 0 then a.PerOut_Num else 0 end) as Cost_Num, "
    "sum(coalesce(a.PerOut_Num * a.Out_UnitPrice, 0)) as CurOut_Amt, "
    "sum(coalesce(a.CardFee, 0)) as CardFee, sum(coalesce(a.InvoiceFee, 0)) as InvoiceFee";
// These groups mix goods with different prices, so the dictionary price has to be applied inside
// the sum, line by line. The result is already the finished In_Amt, which the outer totals rely
// on.
const char* const kPricedFigures =
    "sum(a.PerOut_Num) as PerOut_Num, "
    "sum(case when coalesce(a.Unit_Price, 0) = 0 then a.PerOut_Num * coalesce(m.Cost_Price, 0) "
    "else a.Unit_Price * a.PerOut_Num end) as In_Amt, "
    "sum(coalesce(a.PerOut_Num * a.Out_UnitPrice, 0)) as CurOut_Amt, "
    "sum(coalesce(a.CardFee, 0)) as CardFee, sum(coalesce(a.InvoiceFee, 0)) as InvoiceFee";
// An outer join, so a line whose goods are not in the dictionary still counts; its missing price
// is then taken as 0.
const char* const kGoodsPrice = " left outer join aMaterial m on m.Material_ID = a.Material_ID ";

// Over the grouped lines (alias a) and their goods (m).
const QString kInAmt = QStringLiteral("(coalesce(a.In_Known, 0) + a.Cost_Num * coalesce(m.Cost_Price, 0))");

// Both expressions need a statement where a is the grouped lines and m the goods. The brackets in
// kInAmt matter: without them the profit would subtract the known part and add the dictionary
// part.
QString inAmt() { return kInAmt; }
QString profitAmt() { return QStringLiteral("(a.CurOut_Amt - ") + kInAmt + QStringLiteral(" - a.CardFee - a.InvoiceFee)"); }

// The name lookups of the grouped lines, as the sales-line view joins them.
QString nameJoins(bool goods, bool client, bool supplier, bool kinds)
{
    QString sql;
    if (goods)
        for (const shared::LeanJoin& j : shared::GoodsLookupsAnd({}))
            sql += QString::fromLatin1(j.sql);
    if (client)
        sql += QStringLiteral(" left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID ");
    // A supplier is matched on unit and code together, so any view that asks for this join must
    // carry ComUnit_ID out of the grouped lines.
    if (supplier)
        sql += QStringLiteral(" left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = "
                              "a.Supplier_Com ");
    if (kinds)
        sql += QStringLiteral(" left outer join coBillType ob on ob.oBillType_ID = a.oBillType_ID "
                              " left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID ");
    return sql;
}

// Builds the where clause that all views share. Each question mark added here needs its value in
// ProfitValues under the same test and in the same place: unit, start, end, seller, goods, store,
// then the unit again for noOwing.
QString lineConditions(const ProfitFilter& f)
{
    // The range is half open, the end value being midnight after the last day. For 1 to 31 March
    // it runs from 1 March 00:00 up to, but not including, 1 April 00:00, so a line of 31 March at
    // 17:00 is kept.
    QString sql = QStringLiteral(" where a.ComUnit_ID = ? and a.PerOut_Date >= ? and a.PerOut_Date < ? ");
    if (!f.seller.trimmed().isEmpty())
        sql += QStringLiteral(" and a.Co_Seller = ? ");
    if (!f.goods.trimmed().isEmpty())
        sql += QStringLiteral(" and a.Material_ID = ? ");
    if (!f.store.trimmed().isEmpty())
        sql += QStringLiteral(" and a.OStorePos_ID = ? ");
    // In SQL a null price fails this comparison too, so lines without any price go along with
    // those at 0. The same holds for the selling price below.
    if (f.noZeroInPrice)
        sql += QStringLiteral(" and a.Unit_Price <> 0 ");
    if (f.noZeroOutPrice)
        sql += QStringLiteral(" and a.Out_UnitPrice <> 0 ");
    if (f.noTransfer)
        sql += QStringLiteral(" and a.oBillType_ID <> 2 ");
    // The amounts are compared on the bill's row 1 only, and the outcome keeps or drops all lines
    // of that bill. The subquery has its own unit placeholder, which is why the unit is bound a
    // second time, at the end.
    if (f.noOwing)
        sql += QStringLiteral(" and a.OutBase_No in (select h.OutBase_No from aOutMemo h where h.ComUnit_ID = ? and "
                              "h.RowNo = 1 and h.OShould_Amt = h.OReal_Amt) ");
    if (f.auditedOnly)
        sql += QStringLiteral(" and a.Audit_State = 'V' ");
    return sql;
}

// The codes a view groups the lines on (besides the goods), with the unit the lookups need.
QStringList groupKeys(ProfitView view)
{
    switch (view) {
    case ProfitView::Summary:
        return {"oBillType_ID", "ClientType_ID", "Client_Property", "Client_ID2", "Client_Name",
                "Co_Seller",    "Supplier_Com",  "oBizType_ID"};
    // Here the list only names the columns to select; the lines view has no group by, so equal
    // lines stay separate rows.
    case ProfitView::Lines:
        return {"oBillType_ID", "ClientType_ID", "Client_Property", "Client_ID2", "Client_Name", "Co_Seller",
                "Supplier_Com", "oBizType_ID",   "In_Date",         "PerOut_Date", "Unit_Price", "Out_UnitPrice"};
    case ProfitView::Seller:
        return {"Co_Seller"};
    case ProfitView::Client:
        return {"ClientType_ID", "Client_Property", "Client_ID2", "Client_Name"};
    case ProfitView::Supplier:
        return {"Supplier_Com"};
    case ProfitView::Day:
        return {"PerOut_Date"};
    }
    return {};
}

// The lines of the filter grouped on the view's codes (the summary's with the goods; the lines view:
// not grouped).
QString groupedLines(ProfitView view, const ProfitFilter& f)
{
    // The unit (one, the filter's) is carried for the supplier's lookup but never grouped on: a
    // text key makes the grouping's sort much slower.
    QStringList keys;
    // Only these two views show single goods. It also decides where the dictionary price comes in:
    // after this statement for them, inside it for the others.
    const bool goods = view == ProfitView::Summary || view == ProfitView::Lines;
    if (goods)
        keys << QStringLiteral("a.Material_ID");
    for (const QString& k : groupKeys(view))
        keys << QStringLiteral("a.") + k;
    const QString list = keys.join(QStringLiteral(", "));
    // A grouped statement may select the unit only through an aggregate. Since the filter allows a
    // single unit, max simply returns it. Salesman, client and day views join no supplier and
    // leave it out.
    const QString unit = view == ProfitView::Lines ? QStringLiteral("a.ComUnit_ID, ")
                         : view == ProfitView::Summary || view == ProfitView::Supplier
                             ? QStringLiteral("max(a.ComUnit_ID) as ComUnit_ID, ")
                             : QString();
    if (!goods)
        return QStringLiteral("select ") + unit + list + QStringLiteral(", ") + QLatin1String(kPricedFigures)
            + QStringLiteral(" from aOutMemo a") + QLatin1String(kGoodsPrice) + lineConditions(f)
            + QStringLiteral(" group by ") + list;
    if (view == ProfitView::Lines)
        return QStringLiteral("select ") + unit + list + QStringLiteral(", ") + QLatin1String(kLineFigures)
            + QStringLiteral(" from aOutMemo a") + lineConditions(f);
    return QStringLiteral("select ") + unit + list + QStringLiteral(", ") + QLatin1String(kGroupFigures)
        + QStringLiteral(" from aOutMemo a") + lineConditions(f) + QStringLiteral(" group by ") + list;
}

// The order of these names, and of the partner names and figures below, is the order ProfitFields
// lists them in; a column moved or added here has to follow there.
const char* const kGoodsNames =
    "ob.oBillType_Name, b.MaterialBigType_Name, md.MidType_Name, t.MaterialTinyType_Name, a.Material_ID, "
    "m.Material_Name, m.Material_Pattern, u.MaterialUnit_Name, m.Create_Addr, co.Color_Name, m.Gen_Name, "
    "rt.ReagentType_Name";
const char* const kPartnerNames =
    "ct.ClientType_Name, a.Client_Property, a.Client_ID2, a.Client_Name, a.Co_Seller, s.SupplierCom_Name, "
    "oz.oBizType_Name";

QString figures()
{
    return QStringLiteral("a.PerOut_Num, ") + inAmt() + QStringLiteral(" as In_Amt, a.CurOut_Amt, a.CardFee, a.InvoiceFee, ")
        + profitAmt() + QStringLiteral(" as Profit_Amt");
}

// Sums once more over the inner groups, because the outer statement groups on names and several
// codes may share one. It reads a.In_Amt, which only the priced figures supply, so it does not
// suit the summary or lines statement.
const char* const kTotals =
    "sum(a.PerOut_Num) as PerOut_Num, sum(a.In_Amt) as In_Amt, sum(a.CurOut_Amt) as CurOut_Amt, sum(a.CardFee) as "
    "CardFee, sum(a.InvoiceFee) as InvoiceFee, sum(a.CurOut_Amt - a.In_Amt - a.CardFee - a.InvoiceFee) as Profit_Amt";


// The summary in parts: the groups with their codes and the two parts of their cost (In_Known as
// In_Amt, Cost_Num as Profit_Amt until worked out), every name looked up by its code.
TQueryModel::KeyedJoin summaryJoin(const ProfitFilter& f)
{
    TQueryModel::KeyedJoin j;
    j.main = QStringLiteral("select a.*, a.In_Known as In_Amt, a.Cost_Num as Profit_Amt from (")
        + groupedLines(ProfitView::Summary, f) + QStringLiteral(") a");
    j.values = ProfitValues(f);
    // The key names pair up, in order, with the leading columns of the lookup's select:
    // Material_BigType,MidType_ID matches MaterialBigType_ID and MidType_ID in cMidType.
    const auto lookup = [&j](const char* sql, const char* keys) {
        j.lookups << TQueryModel::KeyedJoin::Lookup{QString::fromLatin1(sql), QString::fromLatin1(keys).split(QLatin1Char(',')),
                                                    false, {}};
    };
    // This lookup comes first because it supplies the codes that the type, unit, colour and
    // reagent lookups below use as keys; the grouped lines themselves carry only Material_ID.
    lookup("select Material_ID, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, Color_ID, "
           "ReagentType_ID, Material_Name, Material_Pattern, Create_Addr, Gen_Name, Cost_Price from aMaterial",
           "Material_ID");
    lookup("select MaterialBigType_ID, MaterialBigType_Name from cMaterialBigType", "Material_BigType");
    lookup("select MaterialBigType_ID, MidType_ID, MidType_Name from cMidType", "Material_BigType,MidType_ID");
    lookup("select MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name from cMaterialTinyType",
           "Material_BigType,MidType_ID,Material_TinyType");
    lookup("select MaterialUnit_ID, MaterialUnit_Name from cMaterialUnit", "Material_Unit");
    lookup("select Color_ID, Color_Name from cColor", "Color_ID");
    lookup("select ReagentType_ID, ReagentType_Name from cReagentType", "ReagentType_ID");
    lookup("select ClientType_ID, ClientType_Name from cClientType", "ClientType_ID");
    lookup("select SupplierCom_ID, ComUnit_ID, SupplierCom_Name from cSupplierCom", "Supplier_Com,ComUnit_ID");
    lookup("select oBillType_ID, oBillType_Name from coBillType", "oBillType_ID");
    lookup("select oBizType_ID, oBizType_Name from coBizType", "oBizType_ID");
    j.columns = ProfitFields(ProfitView::Summary);
    // Positions are found once by name and then copied into the compute function. indexOf gives -1
    // for an unknown name, so the six columns used here must stay in the summary's ProfitFields.
    const auto at = [&j](const char* c) { return int(j.columns.indexOf(QLatin1String(c))); };
    const int inAmt = at("In_Amt"), profit = at("Profit_Amt"), sales = at("CurOut_Amt"), card = at("CardFee"),
              tax = at("InvoiceFee"), price = at("Cost_Price");
    // As the statement works them out: the known part, plus the quantity at the dictionary price.
    j.compute = [=](QVariant* row) {
        // The profit cell still holds the unpriced quantity at this point and must be read before
        // it is overwritten. With 30 known, 2 pieces at 12, sales of 80, card fee 1 and invoice
        // fee 2, the cost becomes 54 and the profit 80 - 54 - 1 - 2 = 23.
        const double known = row[inAmt].toDouble();
        const double costed = row[profit].toDouble() * (row[price].isNull() ? 0.0 : row[price].toDouble());
        const double cost = known + costed;
        row[inAmt] = cost;
        row[profit] = row[sales].toDouble() - cost - row[card].toDouble() - row[tax].toDouble();
    };
    return j;
}

} // namespace

// The joiner is set or cleared before the open on every call, so a model last used for the summary
// does not keep its joiner in another view. The lambda holds its own copy of the filter, since it
// can be called after the caller's filter is gone.
bool OpenProfit(TQueryModel& model, ProfitView view, const ProfitFilter& f)
{
    if (view == ProfitView::Summary)
        model.setJoiner([f](const QString&, const QVariantList&) { return std::optional(summaryJoin(f)); });
    else
        model.setJoiner({});
    return model.open(ProfitSql(view, f), ProfitValues(f));
}

// An empty text means the range is accepted; a single day, with start equal to end, is valid.
QString ProfitRangeError(const QDate& start, const QDate& end)
{
    return start > end ? QStringLiteral("起始日期不能大于截至日期！") : QString();
}

// Gives the values for the placeholders of lineConditions, in their order. With seller "A", no
// goods or store and noOwing set, the list is unit, start, end, "A", unit. A blank text must be
// skipped here exactly as it is there, or every later value would shift by one.
QVariantList ProfitValues(const ProfitFilter& f)
{
    QVariantList v{f.unit, QDateTime(f.start, QTime(0, 0)), QDateTime(f.end.addDays(1), QTime(0, 0))};
    for (const QString& s : {f.seller, f.goods, f.store})
        if (!s.trimmed().isEmpty())
            v << s.trimmed();
    if (f.noOwing)
        v << f.unit;
    return v;
}

// Wraps the grouped lines as a and adds names and totals around them. The filter's conditions
// occur once, inside, and nothing outside has a placeholder, so one value list serves every view.
QString ProfitSql(ProfitView view, const ProfitFilter& f)
{
    const QString from = QStringLiteral(" from (") + groupedLines(view, f) + QStringLiteral(") a ");
    switch (view) {
    case ProfitView::Summary:
        return QStringLiteral("select ") + QLatin1String(kGoodsNames) + QStringLiteral(", ") + figures()
            + QStringLiteral(", ") + QLatin1String(kPartnerNames) + QStringLiteral(", m.Cost_Price") + from
            + nameJoins(true, true, true, true);
    case ProfitView::Lines:
        // Difference and rate use the line's own stock-in price, not the dictionary price that
        // In_Amt falls back on. Bought at 10 and sold at 12.5, the difference is 2.5 and the rate
        // 2.5 * 100 / 12.5 = 20. The case avoids a division by zero when the selling price is 0 or
        // null.
        return QStringLiteral("select ") + QLatin1String(kGoodsNames)
            + QStringLiteral(", a.In_Date, a.PerOut_Date, a.Unit_Price, a.Out_UnitPrice, "
                             "coalesce(a.Out_UnitPrice, 0) - coalesce(a.Unit_Price, 0) as Diff_Price, "
                             "case coalesce(a.Out_UnitPrice, 0) when 0 then 0 else (a.Out_UnitPrice - "
                             "coalesce(a.Unit_Price, 0)) * 100 / a.Out_UnitPrice end as Profit_Rate, ")
            + figures() + QStringLiteral(", ") + QLatin1String(kPartnerNames) + from + nameJoins(true, true, true, true);
    case ProfitView::Seller:
        return QStringLiteral("select a.Co_Seller, ") + QLatin1String(kTotals) + from + nameJoins(false, false, false, false)
            + QStringLiteral(" group by a.Co_Seller order by a.Co_Seller");
    case ProfitView::Client:
        // The type's code was a key of the inner grouping; outside, its name takes that place, so
        // the name has to be in the group by as well as in the select list.
        return QStringLiteral("select ct.ClientType_Name, a.Client_Property, a.Client_ID2, a.Client_Name, ")
            + QLatin1String(kTotals) + from + nameJoins(false, true, false, false)
            + QStringLiteral(" group by a.Client_ID2, ct.ClientType_Name, a.Client_Property, a.Client_Name "
                             "order by a.Client_ID2");
    case ProfitView::Supplier:
        // Grouping is on the name, not the code: two supplier codes with the same name become one
        // row, and lines whose supplier is not found gather in one row without a name.
        return QStringLiteral("select s.SupplierCom_Name, ") + QLatin1String(kTotals) + from
            + nameJoins(false, false, true, false)
            + QStringLiteral(" group by s.SupplierCom_Name order by s.SupplierCom_Name");
    case ProfitView::Day:
        return QStringLiteral("select a.PerOut_Date, ") + QLatin1String(kTotals) + from + nameJoins(false, false, false, false)
            + QStringLiteral(" group by a.PerOut_Date order by a.PerOut_Date");
    }
    return {};
}

// Lists the result columns by view, in the order of the select list in ProfitSql. summaryJoin
// takes its columns from here too, so a change to the summary affects both ways of building it.
QStringList ProfitFields(ProfitView view)
{
    const QStringList figures{"PerOut_Num", "In_Amt", "CurOut_Amt", "CardFee", "InvoiceFee", "Profit_Amt"};
    const QStringList goods{"oBillType_Name", "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name",
                            "Material_ID",    "Material_Name",        "Material_Pattern", "MaterialUnit_Name",
                            "Create_Addr",    "Color_Name",           "Gen_Name",     "ReagentType_Name"};
    const QStringList partners{"ClientType_Name", "Client_Property", "Client_ID2",   "Client_Name",
                               "Co_Seller",       "SupplierCom_Name", "oBizType_Name"};
    switch (view) {
    case ProfitView::Summary:
        return goods + figures + partners + QStringList{"Cost_Price"};
    case ProfitView::Lines:
        return goods + QStringList{"In_Date", "PerOut_Date", "Unit_Price", "Out_UnitPrice", "Diff_Price", "Profit_Rate"}
            + figures + partners;
    case ProfitView::Seller:
        return QStringList{"Co_Seller"} + figures;
    case ProfitView::Client:
        return QStringList{"ClientType_Name", "Client_Property", "Client_ID2", "Client_Name"} + figures;
    case ProfitView::Supplier:
        return QStringList{"SupplierCom_Name"} + figures;
    case ProfitView::Day:
        return QStringList{"PerOut_Date"} + figures;
    }
    return {};
}

QString ProfitExportTitle(ProfitView view, const QString& sellerWord)
{
    switch (view) {
    case ProfitView::Summary:
        return QStringLiteral("销售利润汇总表");
    case ProfitView::Lines:
        return QStringLiteral("销售利润明细表");
    case ProfitView::Seller:
        // The only title that varies: the caller's word for the salesman is set into it.
        return QStringLiteral("销售利润") + sellerWord + QStringLiteral("汇总表");
    case ProfitView::Client:
        return QStringLiteral("销售利润客户汇总表");
    case ProfitView::Supplier:
        return QStringLiteral("销售利润供应商汇总表");
    case ProfitView::Day:
        return QStringLiteral("销售利润日期汇总表");
    }
    return {};
}

QString ProfitFormulaText(const QString& goodsWord)
{
    return QStringList{QStringLiteral("成本额＝入库单价×出库数量,(当入库单价=0时，用") + goodsWord
                           + QStringLiteral("字典里的进货价代替入库单价)"),
                       QStringLiteral("销售额＝出库单价×出库数量"), QStringLiteral("利润额＝销售额－成本额"),
                       QStringLiteral("毛利率%＝(利润额×100%)/销售额"),
                       QStringLiteral("注：为了保证利润额的精确，需要将出库单价不等于0设置为选中状态")}
        .join(QStringLiteral("\r\n"));
}

// Only "1" and "2" are recognised, after trimming; "3", a blank or anything else means this month,
// so an unset or damaged setting still gives a usable mode.
ProfitDateMode ProfitDateModeFromText(const QString& text)
{
    const QString v = text.trimmed();
    if (v == QLatin1String("1"))
        return ProfitDateMode::Today;
    if (v == QLatin1String("2"))
        return ProfitDateMode::PriorMonth;
    return ProfitDateMode::ThisMonth;
}

// The counterpart of ProfitDateModeFromText: each text written here reads back as the same mode.
QString ProfitDateModeText(ProfitDateMode mode)
{
    switch (mode) {
    case ProfitDateMode::Today:
        return QStringLiteral("1");
    case ProfitDateMode::PriorMonth:
        return QStringLiteral("2");
    case ProfitDateMode::ThisMonth:
        break;
    }
    return QStringLiteral("3");
}

QDate ProfitStartDate(ProfitDateMode mode, const QDate& businessDate)
{
    // Going to the first of the month before stepping back avoids the shortening addMonths does
    // for late days: 31 March gives 1 March, then 1 February. From January the step leads to 1
    // December of the year before.
    const QDate first(businessDate.year(), businessDate.month(), 1);
    switch (mode) {
    case ProfitDateMode::Today:
        return businessDate;
    case ProfitDateMode::PriorMonth:
        return first.addMonths(-1);
    case ProfitDateMode::ThisMonth:
        break;
    }
    return first;
}

} // namespace finance
