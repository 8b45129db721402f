// The report centre's purchase and stock-list reports: the stock-in detail, the purchase returns,
// the stock overview, its cost and pre-sale values, read from the stock-in lines (aAuditor) and
// printed in the statistics layouts; the stock warning, the expiry warning and the stock quantity
// report, which the printing library's routines build with the run's filter. Each statement reads
// the lines in a derived table first (grouped where the list sums), joining the goods only when a
// piece names them, and joins the names after.

#include <QRegularExpression>

#include "core/hooks/reports.h"
#include "core/hooks/stockreport.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstat1_f.h"
#include "printing/builders/trptstat2_f.h"
#include "printing/builders/trptstatretire_f.h"
#include "reports/rptrun.h"

namespace reports {

namespace {

// What a line still holds in stock.
const QString kLeft = QStringLiteral("a.In_Num-a.Out_Num");

// Service items ("FW...") by their number.
QString notServiceById(const TSQLLang& lang)
{
    return QStringLiteral(" and substring(") + lang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

// The lines read with the goods table only when a condition names it (alias b).
QString stockLines(const SqlPiece& where)
{
    static const QRegularExpression namesGoods(QStringLiteral("(^|[^A-Za-z0-9_])b\\."));
    return where.text.contains(namesGoods)
               ? QStringLiteral(" from aAuditor a left join aMaterial b on a.Material_ID=b.Material_ID ")
               : QStringLiteral(" from aAuditor a ");
}

// The inner read as a derived table: columns, the lines of the conditions, the tail (group by,
// having) and the table's alias.
SqlPiece linesOf(const QString& columns, const SqlPiece& where, const QString& tail = QString(),
                 const QString& alias = QStringLiteral("g"))
{
    return QStringLiteral("(select ") + columns + stockLines(where) + QStringLiteral(" where 1=1 ") + where + tail
           + QStringLiteral(") ") + alias;
}

// The names joined to the lines read first (alias g): goods, class, unit and store.
const QString kNames = QStringLiteral(
    " left join aMaterial b on g.Material_ID=b.Material_ID"
    " left join cMaterialBigType c on b.Material_BigType=c.MaterialBigType_ID"
    " left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit"
    " left join aStorePos f on f.StorePos_ID=g.StorePos_ID and f.ComUnit_ID=g.ComUnit_ID");

// The stock of the run's lines per unit, store and goods, and per the further group columns: their
// stock Remain_Num and the further sums, with the having.
SqlPiece stockOf(const RptRun& run, const QString& groups, const QString& sums, const QString& having,
                 const QString& alias = QStringLiteral("g"))
{
    const RptPieces& p = run.pieces;
    return linesOf(QStringLiteral("a.ComUnit_ID,a.StorePos_ID,a.Material_ID") + groups + QStringLiteral(",sum(") + kLeft
                       + QStringLiteral(") as Remain_Num") + sums,
                   p.unitFilter + p.inAuditFilter + p.inStoreFilter + notServiceById(run.lang),
                   QStringLiteral(" group by a.ComUnit_ID,a.StorePos_ID,a.Material_ID") + groups + having, alias);
}

// " having sum(...)>0 " when cbNotPrnLessZero is on, else the run's non-zero having.
QString positiveOrNonZero(const RptRun& run)
{
    return run.snap.notPrnLessZero.on() ? QStringLiteral(" having sum(") + kLeft + QStringLiteral(")>0 ")
                                        : run.pieces.nonZeroHaving;
}

// A value of the stock grouped per goods: nothing when the stock is 0 (as the lines would sum it).
QString stockValue(const QString& price)
{
    return QStringLiteral("case g.Remain_Num when 0 then 0 else g.Remain_Num*") + price + QStringLiteral(" end");
}

// "入库明细表": the stock-in lines of the period, system-made lines (type 7) and service items never;
// with cbPrintZero only lines with a quantity.
SqlPiece stockInDetail(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    const QString nonZero = run.snap.printZero.on() ? QStringLiteral(" and a.In_Num<>0 ") : QString();
    return QStringLiteral(
               "select g.ComUnit_ID,g.In_Date,g.StorePos_ID,f.StorePos_Name,g.Supplier_Com,g.Material_ID,b.Material_Name,"
               "b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,g.In_Num,g.Unit_Price,"
               "(g.Unit_Price*g.In_Num) as In_Amt from ")
           + linesOf(QStringLiteral("a.ComUnit_ID,a.In_Date,a.StorePos_ID,a.Supplier_Com,a.Material_ID,a.In_Num,a.Unit_Price"),
                     p.unitFilter + p.inAuditFilter + nonZero + p.inStoreFilter + p.inRange + notServiceById(run.lang)
                         + QStringLiteral(" and a.iBillType_ID<>7 "))
           + kNames + QStringLiteral(" order by g.ComUnit_ID,g.In_Date,g.StorePos_ID,g.Material_ID");
}

// "采购退货清单": the stock-in lines with a negative quantity, quantity and amount turned positive.
SqlPiece purchaseReturns(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    return QStringLiteral(
               "select g.ComUnit_ID,g.StorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,c.MaterialBigType_Name,"
               "e.MaterialUnit_Name,h.SupplierCom_Name,b.Material_Pattern,(-1*g.In_Num) as In_Num,g.In_Name,g.InRemark,"
               "g.In_Date,g.Unit_Price*(-1*g.In_Num) as In_Amt from ")
           + linesOf(QStringLiteral("a.ComUnit_ID,a.StorePos_ID,a.Material_ID,a.Supplier_Com,a.In_Num,a.In_Name,a.InRemark,"
                                    "a.In_Date,a.Unit_Price"),
                     QStringLiteral(" and a.In_Num<0 ") + p.unitFilter + p.inAuditFilter + p.inStoreFilter + p.inRange)
           + kNames
           + QStringLiteral(" left join cSupplierCom h on h.ComUnit_ID=g.ComUnit_ID and h.SupplierCom_ID=g.Supplier_Com"
                            " order by g.ComUnit_ID,g.In_Date,g.StorePos_ID,g.Material_ID");
}

// The stock per stock-in price with its value at that price.
SqlPiece stockByLinePrice(const RptRun& run, const QString& having)
{
    return stockOf(run, QStringLiteral(",a.Unit_Price"),
                   QStringLiteral(",case sum(") + kLeft + QStringLiteral(") when 0 then 0 else sum((") + kLeft
                       + QStringLiteral(")*a.Unit_Price) end as Remain_Amt"),
                   having);
}

// "库存一览表": the stock per unit, store, goods and stock-in price, valued at that price.
SqlPiece stockOverview(const RptRun& run)
{
    return QStringLiteral(
               "select g.ComUnit_ID,g.StorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,b.Material_BigType,"
               "c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,b.Cost_Price,g.Unit_Price,g.Remain_Num,"
               "g.Remain_Amt from ")
           + stockByLinePrice(run, run.pieces.nonZeroHaving) + kNames
           + QStringLiteral(" order by g.ComUnit_ID,g.StorePos_ID,g.Material_ID,g.Unit_Price");
}

// "库存预售表": the stock per goods valued at the retail price, or at the wholesale price under
// JobPriceSale (the layout's price column follows it).
SqlPiece stockPreSale(const RptRun& run)
{
    const QString price = SysPara.JobPriceSale == QLatin1String("Y") ? QStringLiteral("b.Job_Price")
                                                                      : QStringLiteral("b.Retail_Price");
    return QStringLiteral(
               "select g.ComUnit_ID,g.StorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,b.Material_BigType,"
               "c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,b.Retail_Price,b.Job_Price,g.Remain_Num,")
           + stockValue(price) + QStringLiteral(" as SaveSell_Amt from ") + stockOf(run, {}, {}, positiveOrNonZero(run))
           + kNames + QStringLiteral(" order by g.ComUnit_ID,g.StorePos_ID,g.Material_ID");
}

// "库存成本一览表": at the dictionary cost (cbCostPriceFrom) one row per goods and store; else per
// stock-in price, for the goods that still hold stock in some store of the filter.
SqlPiece stockCost(const RptRun& run)
{
    const QString head = QStringLiteral(
        "select g.ComUnit_ID,g.StorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,b.Material_BigType,"
        "c.MaterialBigType_Name,b.Material_Pattern,e.MaterialUnit_Name,");
    const QString order = QStringLiteral(" order by g.Material_ID,b.Material_Pattern,g.ComUnit_ID,g.StorePos_ID");
    if (run.snap.costPriceFrom.on())
        return head + QStringLiteral("b.Cost_Price as Cost_Price,g.Remain_Num,") + stockValue(QStringLiteral("b.Cost_Price"))
               + QStringLiteral(" as Remain_Amt from ") + stockOf(run, {}, {}, positiveOrNonZero(run)) + kNames + order;
    const SqlPiece stocked =
        stockOf(run, {}, {}, QStringLiteral(" having sum(") + kLeft + QStringLiteral(")<>0 "), QStringLiteral("k"));
    return head + QStringLiteral("g.Unit_Price as Cost_Price,g.Remain_Num,g.Remain_Amt from ")
           + stockByLinePrice(run, positiveOrNonZero(run)) + QStringLiteral(" join (select distinct k.Material_ID from ")
           + stocked + QStringLiteral(") s on s.Material_ID=g.Material_ID") + kNames + order + QStringLiteral(",g.Unit_Price");
}

// A report printed in a statistics layout.
ReportRow layoutRow(const char* name, const char* right, const char* shownIn, printing::TStatLayoutSpec (*spec)(),
                    SqlPiece (*query)(const RptRun&), bool period = true)
{
    ReportRow row;
    row.name = QString::fromUtf8(name);
    row.right = QString::fromLatin1(right);
    row.shownIn = QString::fromLatin1(shownIn);
    row.query = query;
    row.show = [spec, period](RptRun& run, const ReportRow& self) {
        return RunLayout(run, spec(), self.query(run),
                         LayoutHeading(run, run.snap.reportName, period ? run.pieces.dateCaption : QString()));
    };
    return row;
}

// A report built by a routine of the printing library, which checks its own right.
ReportRow routineRow(const char* name, const char* shownIn, std::function<void(const RptRun&)> call)
{
    ReportRow row;
    row.name = QString::fromUtf8(name);
    row.shownIn = QString::fromLatin1(shownIn);
    row.show = [call](RptRun& run, const ReportRow&) {
        call(run);
        return true;
    };
    return row;
}

} // namespace

QList<ReportRow> PurchaseStockReports()
{
    ReportRow detail = layoutRow("入库明细表", "D2", "TRptStat1_F", &printing::QuickRepAuditorMemoSpec, &stockInDetail);
    // The period with the shift goes to the layout's date label.
    detail.show = [](RptRun& run, const ReportRow& self) {
        printing::TStatHeading heading = LayoutHeading(run, run.snap.reportName);
        heading.More << qMakePair(QStringLiteral("lIn_Date"), run.pieces.dateCaption + run.pieces.shiftCaption);
        return RunLayout(run, printing::QuickRepAuditorMemoSpec(), self.query(run), heading);
    };
    return {
        detail,
        layoutRow("采购退货清单", "DJ", "TRptStatRetire_F", &printing::TRptStatRetire_F::QuickRepRetireInSpec, &purchaseReturns),
        layoutRow("库存一览表", "D3", "TRptStat2_F", &printing::QuickRepSaveMemoSpec, &stockOverview, false),
        layoutRow("库存成本一览表", "D3", "TRptStat2_F", &printing::QuickRepSaveFSpec, &stockCost, false),
        layoutRow("库存预售表", "DL", "TRptStat2_F", &printing::QuickRepSaveSellSpec, &stockPreSale, false),
        routineRow("库存预警", "TZlVar.PrintStockWarning",
                   [](const RptRun& run) {
                       const SqlPiece filter = run.pieces.unitFilter + run.pieces.inStoreFilter;
                       hooks::reports::PrintStockWarning(run.snap.store.name, run.snap.maker, QLatin1Char('Y'), filter.text,
                                                         filter.values, run.snap.reportDate);
                   }),
        routineRow("有效期预警", "TZlVar.PrintExpiryWarning",
                   [](const RptRun& run) {
                       const SqlPiece filter = run.pieces.unitFilter + run.pieces.inAuditFilter + run.pieces.inStoreFilter;
                       hooks::reports::PrintExpiryWarning(run.snap.store.filled() ? run.snap.store.code : QString(),
                                                          run.snap.store.name, QLatin1Char('Y'),
                                                          TMVarsFormat::DateToText(run.snap.validWarnDate), filter.text,
                                                          filter.values, run.snap.reportDate, run.snap.maker);
                   }),
        routineRow("库存数量表", "TDBVar.PrintStockQuantityReport",
                   [](const RptRun& run) {
                       const SqlPiece filter = run.pieces.unitFilter + run.pieces.inStoreFilter;
                       hooks::reports::PrintStockQuantityReport(run.snap.store.name, run.snap.maker,
                                                                run.snap.selfDefNo.ticked, true, run.pieces.nonZeroHaving,
                                                                filter.text, filter.values, run.snap.reportDate);
                   }),
    };
}

} // namespace reports
