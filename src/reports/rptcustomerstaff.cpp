// The report centre's customer and staff reports: their rows of the dispatch table. The rankings
// and the per-operator statistics group the sales-out lines first; the customer purchase-quantity
// table and the seller's sales memo are routines of other libraries, handed their bound filter.

#include <QVariant>

#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstat1_f.h"
#include "printing/builders/trptstat2_f.h"
#include "printing/builders/trptstat3_f.h"
#include "printing/builders/trptstatseller_f.h"
#include "reports/rptsales.h"

namespace reports {

namespace {

// Only "Y" counts, with blanks around it ignored; a lower-case "y" leaves the seller box off.
// viewTraffic reads its own switch the same way.
bool viewSeller()
{
    return SysPara.ViewSeller.trimmed() == QLatin1String("Y");
}

bool viewTraffic()
{
    return SysPara.ViewTraffic.trimmed() == QLatin1String("Y");
}

// The customer ranking's seller: chosen only where the seller box is offered.
bool rankedForSeller(const RptRun& run)
{
    // Both conditions matter: a seller code left in the snapshot is ignored while the seller box
    // is switched off. clientRankingHeading tests the same two, so the heading names a seller just
    // when the rows are limited to one.
    return viewSeller() && run.snap.seller.filled();
}

// Ranks customers by quantity or by amount. The filter is built completely before the statement,
// because it is used twice: SalesGoodsJoin receives it to make the join, and the where clause
// carries it with its bound values.
SqlPiece clientRankingSql(const RptRun& run)
{
    SqlPiece filter = run.pieces.unitFilter;
    // The seller code travels as a bound value next to its placeholder, so this piece's text and
    // value have to be added together.
    if (rankedForSeller(run))
        filter += SqlPiece{QStringLiteral(" and a.Co_Seller = ? "), {run.snap.seller.code}};
    // Service items by their number here: the class filter is not offered.
    if (run.snap.notFW.on())
        filter += QStringLiteral(" and substring(") + run.lang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"),
                                                                           QStringLiteral("2"))
                  + QStringLiteral(")<>'FW' ");
    filter += TransferFilter(run.snap.kuNone) + run.pieces.outAuditFilter + run.pieces.outRange;
    // The order clauses refer to select positions: 1 is the quantity and 2 the amount. Inserting a
    // column before them would silently change the ranking. Customers with equal figures follow by
    // name. The "where 1=1" lets every filter part begin with "and".
    return QStringLiteral("select sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt,a.Client_Name,"
                          "sum(a.Unit_Price*a.PerOut_Num) as In_Amt,sum(a.TrafficFee) as TrafficFee from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter + QStringLiteral(" group by a.Client_Name")
           + (run.snap.printZero.on() ? SalesQtyHaving(run.lang) : QString())
           + (run.snap.sortByAmount ? QStringLiteral(" order by 2 desc,a.Client_Name ") : QStringLiteral(" order by 1 desc,a.Client_Name "));
}

printing::TStatHeading clientRankingHeading(const RptRun& run, const ReportRow&)
{
    // The seller part is added to the period text only where sellers are offered; with none chosen
    // it says that all are included.
    QString period = run.pieces.dateCaption;
    if (viewSeller())
        period += run.snap.seller.filled()
                      ? QStringLiteral("           ") + run.sellerWord + QStringLiteral("：") + run.snap.seller.code
                      : QStringLiteral("           所有") + run.sellerWord;
    return LayoutHeading(run, run.snap.sortByAmount ? QStringLiteral("客户购物金额排行榜") : QStringLiteral("客户购物数量排行榜"),
                         period);
}

void clientRankingFreight(printing::TLayoutPrint& p)
{
    // The freight sum is always selected; the switch only decides whether the layout shows it.
    if (!viewTraffic())
        printing::HideClientPlaceFreight(p);
}

// The customer summary's groups: each customer's goods items of the period, as the derived table g.
SqlPiece clientSummaryGroups(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    // Zero lines are dropped before summing, whatever printZero says. A group can still total
    // zero, for example a sale of 3 and a return of -3.
    const SqlPiece filter = QStringLiteral(" and a.PerOut_Num<>0 ") + p.unitFilter + p.outAuditFilter + p.outStoreFilter
                            + p.outRange + p.noServiceFilter + TransferFilter(run.snap.kuNone);
    return QStringLiteral(" from (select a.Client_Name,a.Material_ID,"
                          "sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter
           + QStringLiteral(" group by a.Client_Name,a.Material_ID) g");
}

// Shared by both ways of reading the summary, so the joined statement and the one read in parts
// deliver their rows in the same order.
const QString kClientSummaryOrder = QStringLiteral(" order by g.Client_Name,g.Material_ID ");

SqlPiece clientSummarySql(const RptRun& run)
{
    // Names are joined to the finished groups in g, not to the single sales lines, so the grouping
    // needs only the customer and the goods number.
    return QStringLiteral("select g.Material_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,"
                          "g.PerOut_Num,g.CurOut_Amt,g.Client_Name")
           + clientSummaryGroups(run) + SalesNameJoins() + kClientSummaryOrder;
}

// The customer summary read in parts: its ordered groups, the names joined to them in the model.
bool clientSummaryRows(const RptRun& run, printing::TDataRows& rows)
{
    // The field list must keep the column order of clientSummarySql, so that the layout finds the
    // same fields whichever way the rows were read. The second statement carries only the fields
    // that exist without the name joins; the four names are left for ReadSalesNamed to add.
    return ReadSalesNamed(clientSummarySql(run),
                          QStringLiteral("select g.Material_ID,g.PerOut_Num,g.CurOut_Amt,g.Client_Name") + clientSummaryGroups(run)
                              + kClientSummaryOrder,
                          {"Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                           "PerOut_Num", "CurOut_Amt", "Client_Name"},
                          rows);
}

SqlPiece clientDetailSql(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    SqlPiece filter = p.unitFilter + p.outAuditFilter + p.outStoreFilter;
    // Here printZero switched on leaves zero lines out, and it tests single lines, not totals as
    // the HAVING of the ranking does.
    if (run.snap.printZero.on())
        filter += QStringLiteral(" and a.PerOut_Num<>0 ");
    filter += p.outRange + p.noServiceFilter + TransferFilter(run.snap.kuNone);
    // Used both in the inner select and in its GROUP BY, so the two cannot drift apart. The price
    // is a key: on otherwise equal lines, quantities 2 and 3 at price 10 become one row of 5 and
    // 50, while a line at price 12 stays separate.
    const QString keys = QStringLiteral("a.ComUnit_ID,a.OStorePos_ID,a.Material_ID,a.Invoice_No,a.Pact_No,a.PerOut_Date,a.Out_UnitPrice");
    return QStringLiteral("select g.OStorePos_ID,f.StorePos_Name,g.Material_ID,b.Material_Name,g.Invoice_No,g.Pact_No,"
                          "e.MaterialUnit_Name,b.Material_Pattern,g.PerOut_Date,g.PerOut_Num,g.Out_UnitPrice,g.Out_Amt from (select ")
           + keys + QStringLiteral(",sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as Out_Amt from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter + QStringLiteral(" group by ") + keys
           + QStringLiteral(") g") + SalesNameJoins() + SalesStoreJoin()
           + (run.snap.sortByPaperNo ? QStringLiteral(" order by g.Invoice_No,b.Material_Pattern,g.PerOut_Date,g.Material_ID,g.Out_UnitPrice ")
                                     : QStringLiteral(" order by g.PerOut_Date,b.Material_Pattern,g.Material_ID,g.Invoice_No,g.Out_UnitPrice "));
}

printing::TStatHeading clientDetailHeading(const RptRun& run, const ReportRow& row)
{
    printing::TStatHeading h = LayoutHeading(run, row.name);
    // The layout's labels are addressed by name here, so these strings must match the labels'
    // names; the second one gets an empty text.
    h.More = {{QStringLiteral("lClient_Name"), QStringLiteral("客户名称：") + run.snap.client.name},
              {QStringLiteral("lStorePos_Name1"), QString()}};
    return h;
}

// Sales per input operator, day and big class: the lines grouped by operator, day and the goods'
// big class (an operator's day holds many goods: the class is taken line by line), the class name
// joined to those groups.
SqlPiece operatorSql(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    const SqlPiece filter = p.unitFilter + p.outAuditFilter + p.outRange + p.noServiceFilter;
    // Serves as inner select list and inner GROUP BY alike. The big class comes from the goods
    // table, so that join is written out in full and does not depend on the filter.
    const QString keys = QStringLiteral("a.ComUnit_ID,a.Input_Man,a.Input_Date,b.Material_BigType");
    // Groups twice: inside by class number, outside by class name. Two class numbers with the same
    // name, holding 4 and 6 for one operator and day, come out as one row of 10; classes without a
    // name merge the same way. The zero test sits on the outer grouping and therefore looks at the
    // merged sum.
    return QStringLiteral("select g.ComUnit_ID,c.MaterialBigType_Name,g.Input_Man,g.Input_Date,sum(g.PerOut_Num) as PerOut_Num,"
                          "sum(g.CurIn_Amt) as CurIn_Amt,sum(g.CurOut_Amt) as CurOut_Amt from (select ")
           + keys
           + QStringLiteral(",sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Unit_Price) as CurIn_Amt,"
                            "sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt from aOutMemo a"
                            " left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 ")
           + filter + QStringLiteral(" group by ") + keys
           + QStringLiteral(") g left join cMaterialBigType c on c.MaterialBigType_ID=g.Material_BigType"
                            " group by g.ComUnit_ID,g.Input_Man,g.Input_Date,c.MaterialBigType_Name")
           + (run.snap.printZero.on() ? SalesQtyHaving(run.lang, QStringLiteral("sum(g.PerOut_Num)")) : QString())
           + QStringLiteral(" order by g.ComUnit_ID,g.Input_Man,g.Input_Date,c.MaterialBigType_Name ");
}

// Unlike the customer ranking, this one applies neither a seller filter nor a zero test, so
// sellers whose quantities cancel out remain listed.
SqlPiece sellerRankingSql(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    const SqlPiece filter = p.unitFilter + p.outAuditFilter + p.outRange + TransferFilter(run.snap.kuNone);
    return QStringLiteral("select a.ComUnit_ID,a.Co_Seller,sum(a.PerOut_Num*a.Unit_Price) as CurIn_Amt,sum(a.PerOut_Num) as PerOut_Num,"
                          "sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt,sum(a.TrafficFee) as TrafficFee from aOutMemo a")
           + SalesGoodsJoin(filter) + QStringLiteral(" where 1=1 ") + filter + QStringLiteral(" group by a.ComUnit_ID,a.Co_Seller")
           + (run.snap.sortByAmount ? QStringLiteral(" order by 5 desc,a.Co_Seller ") : QStringLiteral(" order by 4 desc,a.Co_Seller "));
}

printing::TStatHeading sellerRankingHeading(const RptRun& run, const ReportRow&)
{
    return LayoutHeading(run, run.sellerWord
                                  + (run.snap.sortByAmount ? QStringLiteral("销售金额排行榜") : QStringLiteral("销售数量排行榜")));
}

void sellerRankingFreight(printing::TLayoutPrint& p)
{
    if (!viewTraffic())
        printing::HideSellSumFreight(p);
}

bool clientDetailShow(RptRun& run, const ReportRow& row)
{
    // Checked before anything is read: without a customer the user gets a warning, the focus goes
    // to the customer box and false reports that nothing was shown.
    if (!run.snap.client.filled()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请选择客户！"));
        run.focus(QStringLiteral("eClient_ID"));
        return false;
    }
    // SalesLayoutShow returns a function, which is called at once with this run; the wrapper
    // exists only to put the customer check in front of it.
    return SalesLayoutShow(&printing::QuickRepSellMemoRemarkSpec, &clientDetailHeading)(run, row);
}

// The customer purchase-quantity table checks its own right and reads its own rows.
bool clientQuantityShow(RptRun& run, const ReportRow&)
{
    const RptPieces& p = run.pieces;
    const SqlPiece filter = p.unitFilter + p.outStoreFilter + p.outRange;
    // Text and values are handed over separately but belong together: the values must stay in the
    // order of the placeholders in the text.
    hooks::sales::ShowClientQuantityStat(run.snap.store.name, run.snap.maker, p.dateCaption, filter.text, filter.values,
                                         run.snap.reportDate);
    return true;
}

// The seller's sales memo checks its own right and reads its own rows.
bool sellerMemoShow(RptRun& run, const ReportRow&)
{
    // Trimmed first, so a code of blanks counts as no choice, and the memo receives the code
    // without surrounding blanks.
    const QString seller = run.snap.seller.code.trimmed();
    if (seller.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请选择") + run.sellerWord + QStringLiteral("！"));
        run.focus(QStringLiteral("eCo_Seller"));
        return false;
    }
    const RptPieces& p = run.pieces;
    // The seller is not part of these conditions; it goes separately in memo.seller.
    const SqlPiece filter = p.unitFilter + p.outRange + p.noServiceFilter + TransferFilter(run.snap.kuNone);
    hooks::reports::SellerSalesMemo memo;
    memo.period = p.dateCaption;
    memo.maker = run.snap.maker;
    memo.reportDate = run.snap.reportDate;
    memo.conditions = filter.text;
    memo.values = filter.values;
    memo.seller = seller;
    // The switch keeps the meaning it has in clientDetailSql: on leaves the zeros out.
    memo.onlyNonZero = run.snap.printZero.on();
    hooks::reports::PrintSellerSalesMemo(memo);
    return true;
}

} // namespace

QList<ReportRow> CustomerStaffReports()
{
    using namespace printing;
    // Entries are filled by position. The two rows with an empty statement read and show their
    // data entirely in their own show function, and the summary row alone adds a reader,
    // clientSummaryRows, beside its statement.
    return {
        {QStringLiteral("客户购物排行榜"), QStringLiteral("D5"), QStringLiteral("TRptStat2_F"), {}, &clientRankingSql,
         SalesLayoutShow(&QuickRepClientPlaceSpec, &clientRankingHeading, &clientRankingFreight)},
        {QStringLiteral("客户购物汇总表"), QStringLiteral("D7"), QStringLiteral("TRptStat1_F"), {}, &clientSummarySql,
         SalesLayoutShow(&QuickRepClientSellSpec), &clientSummaryRows},
        {QStringLiteral("客户购物明细表"), QStringLiteral("D4"), QStringLiteral("TRptStat3_F"), {}, &clientDetailSql,
         &clientDetailShow},
        {QStringLiteral("客户购物数量表"), QString(), QStringLiteral("TDBVar.ShowClientQuantityStat"), {}, {}, &clientQuantityShow},
        {QStringLiteral("登录人员销售统计表"), QStringLiteral("DQ"), QStringLiteral("TRptStatSeller_F"), {}, &operatorSql,
         SalesLayoutShow(&QuickRepSellerSpec)},
        {QStringLiteral("{S}销售排行榜"), QStringLiteral("DR"), QStringLiteral("TRptStatSeller_F"), {}, &sellerRankingSql,
         SalesLayoutShow(&QuickRepsellSumSpec, &sellerRankingHeading, &sellerRankingFreight)},
        {QStringLiteral("{S}销售明细表"), QString(), QStringLiteral("TZlVar.PrintSellerSalesMemo"), {}, {}, &sellerMemoShow},
    };
}

} // namespace reports
