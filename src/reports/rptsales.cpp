// The report centre's sales reports: their rows of the dispatch table. Each statement groups the
// sales-out lines first and joins the names to the groups; the commission reports go through the
// work table rStatTmp, the goods number kept as text in Item_ID.

#include "reports/rptsales.h"

#include <QRegularExpression>
#include <cmath>

#include "core/grid/tquerymodel.h"

#include "core/tdbvar_progress.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstat3_f.h"
#include "printing/builders/trptstat4_f.h"
#include "printing/builders/trptstat6_f.h"
#include "printing/builders/trptstat_f.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/trptstatjxc_f.h"
#include "printing/builders/trptstatretire_f.h"
#include "printing/engine/report.h"
#include "reports/rowgrouping.h"

namespace reports {

// Looks for "b." as an alias of its own: at the start of the text or after a character that cannot
// belong to a name. " and b.Material_BigType<>'FW' " matches, while "ab.x" does not. The test is
// case-sensitive, so a filter must write the alias in lower case, or the join is left out and the
// statement names an unknown alias.
QString SalesGoodsJoin(const SqlPiece& filter)
{
    static const QRegularExpression namesGoods(QStringLiteral("(^|[^A-Za-z0-9_$.])b\\."));
    return filter.text.contains(namesGoods) ? QStringLiteral(" left join aMaterial b on a.Material_ID=b.Material_ID ")
                                             : QString();
}

// The order matters, since c and e are joined on columns of b. As left joins they keep a group
// whose goods, class or unit is not found, with null names.
QString SalesNameJoins()
{
    return QStringLiteral(" left join aMaterial b on b.Material_ID=g.Material_ID"
                          " left join cMaterialBigType c on c.MaterialBigType_ID=b.Material_BigType"
                          " left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit ");
}

bool ReadSalesNamed(const SqlPiece& statement, const SqlPiece& groups, const QStringList& columns, printing::TDataRows& rows)
{
    TQueryModel::KeyedJoin join;
    join.main = groups.text;
    join.values = groups.values;
    // The look-ups depend on each other in this order: the first is keyed by the groups'
    // Material_ID and brings in Material_BigType and Material_Unit, which are the keys of the
    // other two. They mirror the joins of SalesNameJoins, so a name column added there must be
    // added here too.
    join.lookups = {{QStringLiteral("select Material_ID,Material_Name,Material_BigType,Material_Unit,Material_Pattern from aMaterial"),
                     {QStringLiteral("Material_ID")}, false, {}},
                    {QStringLiteral("select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType"),
                     {QStringLiteral("Material_BigType")}, false, {}},
                    {QStringLiteral("select MaterialUnit_ID,MaterialUnit_Name from cMaterialUnit"), {QStringLiteral("Material_Unit")},
                     false, {}}};
    join.columns = columns;
    return printing::ReadJoinedRows(statement.text, statement.values, join, rows);
}

QString SalesStoreJoin()
{
    // Matches the store number within its unit, so the derived table g has to carry both
    // OStorePos_ID and ComUnit_ID among its keys.
    return QStringLiteral(" left join aStorePos f on f.StorePos_ID=g.OStorePos_ID and f.ComUnit_ID=g.ComUnit_ID ");
}

QString SalesQtyHaving(const TSQLLang& lang, const QString& sumExpr)
{
    // The sum is cast before it is compared, so a remainder too small for the digits kept counts
    // as zero. With 2 digits a sum of 0.004 casts to 0.00 and its group is left out.
    return QStringLiteral(" having(") + lang.CastNumSql(sumExpr) + QStringLiteral(")<>0 ");
}

// Scales the quantity by the digits and rounds it to a whole number. With 2 digits, 0.004 becomes
// 0.4 and rounds to 0, so the answer is true; 0.006 becomes 0.6 and rounds to 1, so it is false.
// Callers must tell an empty result from a false one.
std::optional<bool> SalesQtyRoundsToZero(const TSQLLang& lang, const QVariant& quantity)
{
    bool digitsOk = false;
    const int digits = lang.CastNumDigits().trimmed().toInt(&digitsOk);
    // A numeric(18,digits) can hold no more than 18 decimals, so digits outside 0 to 18 give no
    // answer instead of a wrong one.
    if (!digitsOk || digits < 0 || digits > 18)
        return std::nullopt;
    // A null sum is no number: "<>0" is not true of it.
    return quantity.isNull() || std::llround(quantity.toDouble() * std::pow(10.0, digits)) == 0;
}

std::function<bool(RptRun&, const ReportRow&)> SalesLayoutShow(printing::TStatLayoutSpec (*spec)(), SalesHeading heading,
                                                                 SalesBefore before)
{
    // The function pointer, heading and before are captured by value, because the returned
    // function is kept in a row and runs long after this call has ended.
    return [spec, heading, before](RptRun& run, const ReportRow& row) {
        const printing::TStatLayoutSpec s = spec();
        // Without a heading function the title is the row's own name with the goods and seller
        // words filled in, under the run's usual period.
        printing::TStatHeading h = heading ? heading(run, row)
                                           : LayoutHeading(run, ReportRowName(row, run.goodsWord, run.sellerWord));
        // The period of a layout that prints it in its header line.
        if (s.Labels.StatDate.isEmpty() && !s.Head.isEmpty())
            h.More.prepend({s.Head.first().Name, h.Period});
        return RunLayout(run, s, row, h, before);
    };
}

namespace {

// The lines of the report's filter, grouped by keys with the sums given (both written over a),
// as the derived table g.
SqlPiece groupedLines(const QString& keys, const QString& sums, const SqlPiece& filter, const QString& having = {})
{
    // The keys go unchanged into both the select list and the group by, so the two cannot differ.
    // The filter follows "where 1=1", so each of its conditions has to begin with "and". It is put
    // in as a piece and only once, which keeps its bound values in step with its question marks;
    // SalesGoodsJoin adds text without values.
    return QStringLiteral(" from (select ") + keys + QLatin1Char(',') + sums + QStringLiteral(" from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter + QStringLiteral(" group by ") + keys + having
           + QStringLiteral(") g ");
}

// The usual filter of the sales lines: unit, audit, store, dates, services and transfers.
SqlPiece salesFilter(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    return p.unitFilter + p.outAuditFilter + p.outStoreFilter + p.outRange + p.noServiceFilter + TransferFilter(run.snap.kuNone);
}

QString qtyHavingIfAsked(const RptRun& run)
{
    // When printZero is on, groups whose quantity sums to zero are left out; when it is off they
    // are kept. The sense is the reverse of what the name suggests.
    return run.snap.printZero.on() ? SalesQtyHaving(run.lang) : QString();
}

// The amount is multiplied line by line before summing, so a group may mix prices: 2 at 5 and 1 at
// 4 give a quantity of 3 and an amount of 14. The outer statements refer to these two aliases
// through g.
const QString kLineSums = QStringLiteral("sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt");

// Grouped by unit and goods without the price, so an item has one place per unit whatever it sold
// for. Material_ID ends both orders, so items with equal totals come out in a steady order.
SqlPiece rankingSql(const RptRun& run)
{
    return QStringLiteral("select g.ComUnit_ID,g.Material_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                          "b.Material_Pattern,g.PerOut_Num,g.CurOut_Amt")
           + groupedLines(QStringLiteral("a.ComUnit_ID,a.Material_ID"), kLineSums, salesFilter(run), qtyHavingIfAsked(run))
           + SalesNameJoins()
           + (run.snap.sortByAmount ? QStringLiteral(" order by g.CurOut_Amt desc,g.Material_ID ")
                                    : QStringLiteral(" order by g.PerOut_Num desc,g.Material_ID "));
}

SqlPiece earnSql(const RptRun& run)
{
    // The store becomes a grouping key only when the panel names one; otherwise each unit has one
    // row per date over the stores the filter lets through. The same text goes into the select
    // list and the group by, so they agree either way.
    const QString store = run.snap.store.name.trimmed().isEmpty() ? QString() : QStringLiteral("a.OStorePos_ID,");
    const SqlPiece filter = salesFilter(run);
    // Grouped directly over the lines, as no names are joined afterwards. FitPrice is what was
    // given away against the retail price: 3 sold at 8 with a retail price of 10 add 6.
    return QStringLiteral("select a.ComUnit_ID,") + store
           + QStringLiteral("a.PerOut_Date,sum(a.PerOut_Num*a.Out_UnitPrice) as OShould_Amt,sum(a.OReal_Amt) as OReal_Amt,"
                            "sum(a.OShould_Amt-a.OReal_Amt) as Owe_Amt,sum(a.PerOut_Num*(a.Retail_Price-a.Out_UnitPrice)) as FitPrice"
                            " from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter + QStringLiteral(" group by a.ComUnit_ID,") + store
           + QStringLiteral("a.PerOut_Date order by a.PerOut_Date ");
}

SqlPiece detailSql(const RptRun& run)
{
    SqlPiece filter = run.pieces.unitFilter + run.pieces.outAuditFilter + run.pieces.outStoreFilter;
    // Here the zero test applies to single lines before they are grouped, unlike the having of the
    // ranking and the summary. Lines of 2 and -2 with the same keys both pass and still give a row
    // with quantity 0.
    if (run.snap.printZero.on())
        filter += QStringLiteral(" and a.PerOut_Num<>0 ");
    filter += run.pieces.outRange + run.pieces.noServiceFilter + TransferFilter(run.snap.kuNone);
    // Date, price and client are all keys, so lines merge only when they agree in these as well as
    // in unit, store and goods. The order runs by date first, then store, goods, price and client.
    return QStringLiteral("select g.ComUnit_ID,g.OStorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,c.MaterialBigType_Name,"
                          "e.MaterialUnit_Name,b.Material_Pattern,g.PerOut_Date,g.PerOut_Num,g.Out_UnitPrice,g.Out_Amt,g.Client_Name")
           + groupedLines(QStringLiteral("a.ComUnit_ID,a.OStorePos_ID,a.Material_ID,a.PerOut_Date,a.Out_UnitPrice,a.Client_Name"),
                          QStringLiteral("sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as Out_Amt"), filter)
           + SalesNameJoins() + SalesStoreJoin()
           + QStringLiteral(" order by g.PerOut_Date,g.OStorePos_ID,g.Material_ID,g.Out_UnitPrice,g.Client_Name ");
}

SqlPiece summarySql(const RptRun& run)
{
    // The price is a key here, so an item sold at 5 and at 4 has two rows, listed together by the
    // order on goods and then price.
    return QStringLiteral("select g.ComUnit_ID,g.Material_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                          "b.Material_Pattern,g.Out_UnitPrice,g.PerOut_Num,g.CurOut_Amt")
           + groupedLines(QStringLiteral("a.ComUnit_ID,a.Material_ID,a.Out_UnitPrice"), kLineSums, salesFilter(run),
                          qtyHavingIfAsked(run))
           + SalesNameJoins() + QStringLiteral(" order by g.Material_ID,g.Out_UnitPrice ");
}

// The months of the chosen year: the lines of the year (a date range the unit's date index serves)
// grouped by goods, price and month number, each group's month text made from its first day, as
// the derived table g.
SqlPiece monthGroups(const RptRun& run)
{
    // The end of the range is open: for 2024 it takes dates from 1 January 2024 up to but not
    // including 1 January 2025, so a time of day on 31 December still counts. The panel's own date
    // range and store filter play no part in this report.
    SqlPiece filter{QStringLiteral(" and a.PerOut_Date>=? and a.PerOut_Date<? "),
                    {QDate(run.snap.year, 1, 1), QDate(run.snap.year + 1, 1, 1)}};
    filter += run.pieces.unitFilter + run.pieces.outAuditFilter;
    // Naming b here makes SalesGoodsJoin add the goods join. Since a comparison with null is not
    // true, this condition also drops lines whose goods item or class is missing.
    if (run.snap.notFW2.on())
        filter += QStringLiteral(" and b.Material_BigType<>'FW' ");
    filter += TransferFilter(run.snap.kuNone2);
    // The month number alone is enough as a key because the filter admits a single year; over a
    // longer range, March of two years would fall into one group.
    const QString keys = QStringLiteral("a.ComUnit_ID,a.Material_ID,a.Out_UnitPrice,")
                         + run.lang.DatePartSql(QStringLiteral("mm"), QStringLiteral("a.PerOut_Date"));
    // FirstDay is the earliest sale date in the group, not the first of the month. Sales on 5 and
    // 17 March give 5 March, which is enough to make the month's text, since all dates of a group
    // share one month.
    return QStringLiteral(" from (select a.ComUnit_ID,a.Material_ID,a.Out_UnitPrice,min(a.PerOut_Date) as FirstDay,") + kLineSums
           + QStringLiteral(" from aOutMemo a") + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter
           + QStringLiteral(" group by ") + keys + QStringLiteral(") g ");
}

// Kept in one place because monthSql selects and groups by this text and monthRows selects it for
// its parts; the two ways of reading must give the same months.
QString monthText(const RptRun& run) { return run.lang.DateToCharSql(7, QStringLiteral("g.FirstDay")); }

// The month groups grouped by the goods' names as the report lists them; a month whose net
// quantity is zero is left out.
SqlPiece monthSql(const RptRun& run)
{
    const QString month = monthText(run);
    // Grouping a second time, by names, merges goods items that differ only in their number. The
    // zero test therefore works on the merged sum: two such items with 3 and -3 in one month
    // cancel out and vanish. The order uses column positions, 1 unit, 7 month, 2 goods name and 6
    // price, so a change to the select list must adjust them.
    return QStringLiteral("select g.ComUnit_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,"
                          "g.Out_UnitPrice,")
           + month + QStringLiteral(" as PerOut_Date,sum(g.PerOut_Num) as PerOut_Num,sum(g.CurOut_Amt) as CurOut_Amt")
           + monthGroups(run) + SalesNameJoins() + QStringLiteral(" group by g.ComUnit_ID,c.MaterialBigType_Name,") + month
           + QStringLiteral(",b.Material_Name,e.MaterialUnit_Name,b.Material_Pattern,g.Out_UnitPrice")
           + SalesQtyHaving(run.lang, QStringLiteral("sum(g.PerOut_Num)")) + QStringLiteral(" order by 1,7,2,6 ");
}

// monthSql's rows read in parts: the month groups alone, the names of every goods item, class and
// unit read once and joined to them in the model (an index look-up per group and name is most of
// the statement's time), then grouped by the names, filtered and ordered here as the statement
// does. Where the parts cannot be read the statement itself is read, and grouping its rows again
// changes nothing.
bool monthRows(const RptRun& run, printing::TDataRows& rows)
{
    const SqlPiece statement = monthSql(run);
    const SqlPiece groups = QStringLiteral("select g.ComUnit_ID,g.Material_ID,g.Out_UnitPrice,") + monthText(run)
                            + QStringLiteral(" as PerOut_Date,g.PerOut_Num,g.CurOut_Amt") + monthGroups(run);
    // Digits the cast would refuse: the statement read as it is, failing as it does.
    if (!SalesQtyRoundsToZero(run.lang, 0.0))
        return printing::ReadRows(statement.text, statement.values, rows);
    // These names are monthSql's columns in its own order, so the rows look the same whether they
    // came from the parts or from the statement.
    if (!ReadSalesNamed(statement, groups,
                        {"ComUnit_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                         "Out_UnitPrice", "PerOut_Date", "PerOut_Num", "CurOut_Amt"},
                        rows))
        return false;
    // The joined rows still stand one per goods number, so they need the grouping monthSql does by
    // name. Two items with the same names, price and month and quantities 2 and 3 become one row
    // of 5. Keys, sums, test and order repeat the statement's clauses and must change together
    // with them.
    RowGrouping grouping;
    grouping.keys = QStringList{"ComUnit_ID", "MaterialBigType_Name", "PerOut_Date", "Material_Name", "MaterialUnit_Name",
                                "Material_Pattern", "Out_UnitPrice"};
    grouping.sums = QStringList{"PerOut_Num", "CurOut_Amt"};
    const int quantity = rows.column(QStringLiteral("PerOut_Num"));
    // Applied to the summed quantity, as the statement's having is. The result can be dereferenced
    // because the digits of this same dialect were tested before the parts were read.
    grouping.keep = [quantity, lang = run.lang](const QVariantList& row) {
        return !*SalesQtyRoundsToZero(lang, row.value(quantity));
    };
    // The same order as "order by 1,7,2,6" in monthSql, written with names.
    grouping.order = QStringList{"ComUnit_ID", "PerOut_Date", "Material_Name", "Out_UnitPrice"};
    GroupRows(rows, grouping);
    return true;
}

// Return lines (a negative quantity) one by one, shown positive.
SqlPiece returnsSql(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    // Both the quantity and the amount change sign, so a line of -2 at a price of 5 shows 2 and
    // 10. The goods are joined whatever the filter says, since their names are selected here. The
    // service and transfer filters are not applied. Ordering by OutBase_No and Order_ID within a
    // date keeps lines with the same OutBase_No together.
    return QStringLiteral("select a.ComUnit_ID,a.OStorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,c.MaterialBigType_Name,"
                          "e.MaterialUnit_Name,a.Out_Name,a.OutRemark,b.Material_Pattern,a.PerOut_Date,"
                          "(-1*a.PerOut_Num) as PerOut_Num,(-1*a.PerOut_Num)*a.Out_UnitPrice as CurOut_Amt,a.Client_Name"
                          " from aOutMemo a left join aMaterial b on a.Material_ID=b.Material_ID"
                          " left join cMaterialBigType c on c.MaterialBigType_ID=b.Material_BigType"
                          " left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit"
                          " left join aStorePos f on f.StorePos_ID=a.OStorePos_ID and f.ComUnit_ID=a.ComUnit_ID"
                          " where 1=1 and a.PerOut_Num<0 ")
           + p.unitFilter + p.outAuditFilter + p.outStoreFilter + p.outRange
           + QStringLiteral(" order by a.PerOut_Date,a.OutBase_No,a.Order_ID ");
}

// The commission sales of the period into rStatTmp, one row per unit and goods item (its number
// as text in Item_ID), then each item's stock in the unit from all its stock-in lines.
SaveBatch commissionFill(const RptRun& run, bool withStore)
{
    const RptPieces& p = run.pieces;
    SqlPiece filter = p.unitFilter + p.outAuditFilter;
    // Only the detail report narrows its sales to the panel's store; the summary covers the whole
    // unit.
    if (withStore)
        filter += p.outStoreFilter;
    filter += p.outRange + p.noServiceFilter + TransferFilter(run.snap.kuNone);
    SaveBatch b;
    // The table has to be emptied first: the insert only adds rows, the update touches every row,
    // and the statements that read the table have no filter of their own.
    b.add(run.lang.ClearTableWord + QStringLiteral("rStatTmp"));
    // Amt_1 is the quantity at Unit_Price, Amt_2 the quantity, Amt_3 a zero until the update
    // below, and Amt_4 the quantity at the selling price. Selling 3 with a Unit_Price of 6 at 8
    // gives 18, 3, 0 and 24. The condition on IsAgentSale drops lines without a goods item,
    // despite the left join.
    b.add(QStringLiteral("insert into rStatTmp(ComUnit_ID,Item_ID,Amt_1,Amt_2,Amt_3,Amt_4)"
                         " select a.ComUnit_ID,a.Material_ID,sum(a.PerOut_Num*a.Unit_Price),sum(a.PerOut_Num),0,"
                         "sum(a.PerOut_Num*a.Out_UnitPrice) from aOutMemo a left join aMaterial b on a.Material_ID=b.Material_ID"
                         " where 1=1 and b.IsAgentSale='是' ")
              + filter.text + QStringLiteral(" group by a.ComUnit_ID,a.Material_ID"),
          filter.values);
    // Neither the dates nor the store of the run limit this sum, so it is the unit's whole balance
    // even when the sales are those of one store. An item without any stock lines gets null here,
    // not the 0 inserted before.
    b.add(QStringLiteral("update rStatTmp set Amt_3=(select sum(a.In_Num-a.Out_Num) from aAuditor a"
                         " where a.ComUnit_ID=rStatTmp.ComUnit_ID and a.Material_ID=rStatTmp.Item_ID)"));
    return b;
}

// Ends with the from clause and its joins, so it must close a select list and be followed directly
// by the group by. Item_ID is text and is matched against the goods number.
const QString kCommissionSums = QStringLiteral("sum(a.Amt_1) as CurIn_Amt,sum(a.Amt_2) as PerOut_Num,sum(a.Amt_3) as Remain_Num,"
                                               "sum(a.Amt_4) as CurOut_Amt from rStatTmp a"
                                               " left join aMaterial b on b.Material_ID=a.Item_ID"
                                               " left join cMaterialBigType c on c.MaterialBigType_ID=b.Material_BigType");

// Takes nothing from the run, because the period and filters were applied when the batch filled
// rStatTmp. It relies on RunReportRow having run that batch just before.
SqlPiece commissionSummarySql(const RptRun&)
{
    return {QStringLiteral("select a.ComUnit_ID,c.MaterialBigType_Name,") + kCommissionSums
                + QStringLiteral(" group by a.ComUnit_ID,c.MaterialBigType_Name order by a.ComUnit_ID,c.MaterialBigType_Name "),
            {}};
}

SqlPiece commissionDetailSql(const RptRun&)
{
    // Adds goods name and Create_Addr to the summary's grouping; items of one class that agree in
    // both share a row.
    return {QStringLiteral("select a.ComUnit_ID,c.MaterialBigType_Name,b.Material_Name,b.Create_Addr,") + kCommissionSums
                + QStringLiteral(" group by a.ComUnit_ID,c.MaterialBigType_Name,b.Material_Name,b.Create_Addr"
                                 " order by a.ComUnit_ID,c.MaterialBigType_Name,b.Material_Name,b.Create_Addr "),
            {}};
}

// A commission report's layout, once its batch has filled the work table.
std::function<bool(RptRun&, const ReportRow&)> commissionShow(printing::TStatLayoutSpec (*spec)())
{
    // The layout's show function is made once and kept in the capture. Progress stands at 20 after
    // the batch, and RunLayout moves it to 30 when the rows have been read.
    return [show = SalesLayoutShow(spec)](RptRun& run, const ReportRow& row) {
        TDBVarProgress::StepBusy(20);
        return show(run, row);
    };
}

printing::TStatHeading rankingHeading(const RptRun& run, const ReportRow&)
{
    // The title follows the chosen order, by amount or by quantity, so it is built here and the
    // row's name is not used.
    return LayoutHeading(run, run.goodsWord
                                  + (run.snap.sortByAmount ? QStringLiteral("销售金额排行榜") : QStringLiteral("销售数量排行榜")));
}

printing::TStatHeading detailHeading(const RptRun& run, const ReportRow& row)
{
    // Adds the shift caption to the period. The name is used as it stands, which works because
    // this report's name has no "{G}" or "{S}" to fill in.
    return LayoutHeading(run, row.name, run.pieces.dateCaption + run.pieces.shiftCaption);
}

} // namespace

QList<ReportRow> SalesReports()
{
    using namespace printing;
    // Each row gives name, right, layout class, batch, statement, show and, for the monthly
    // summary alone, a read of its own. An empty batch means the work table is not touched. The
    // two commission reports share rStatTmp and each refill it, so neither depends on the other
    // having run.
    return {
        {QStringLiteral("{G}销售排行榜"), QStringLiteral("D6"), QStringLiteral("TRptStat4_F"), {}, &rankingSql,
         SalesLayoutShow(&QuickRepSellPlaceSpec, &rankingHeading)},
        {QStringLiteral("销售业绩表"), QStringLiteral("DM"), QStringLiteral("TRptStat_F"), {}, &earnSql,
         SalesLayoutShow(&QuickRepSellEarnSpec)},
        {QStringLiteral("销售明细表"), QStringLiteral("D4"), QStringLiteral("TRptStat3_F"), {}, &detailSql,
         SalesLayoutShow(&QuickRepSellMemoDateSpec, &detailHeading)},
        {QStringLiteral("销售情况汇总表"), QStringLiteral("D8"), QStringLiteral("TRptStat_F"), {}, &summarySql,
         SalesLayoutShow(&printing::QuickRepSellMemoSpec)},
        {QStringLiteral("销售情况月份汇总表"), QStringLiteral("DO"), QStringLiteral("TRptStat6_F"), {}, &monthSql,
         SalesLayoutShow(&TRptStat6_F::QuickRepSellMemoSpec), &monthRows},
        {QStringLiteral("销售退货清单"), QStringLiteral("DK"), QStringLiteral("TRptStatRetire_F"), {}, &returnsSql,
         SalesLayoutShow(&TRptStatRetire_F::QuickRepRetireOutSpec)},
        {QStringLiteral("代销{G}销售汇总表"), QStringLiteral("DN"), QStringLiteral("TRptStat6_F"),
         [](const RptRun& run) { return commissionFill(run, false); }, &commissionSummarySql,
         commissionShow(&TRptStat6_F::QuickRepIsAgentSaleSpec)},
        {QStringLiteral("代销{G}销售明细表"), QStringLiteral("T1"), QStringLiteral("TRptStatJXC_F"),
         [](const RptRun& run) { return commissionFill(run, true); }, &commissionDetailSql,
         commissionShow(&TRptStatJXC_F::QuickRepAgentSaleMemoSpec)},
    };
}

} // namespace reports
