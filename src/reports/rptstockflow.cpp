// The stock-flow summaries: their grouped fillings and their rows of the dispatch table.

#include "reports/rptstockflow.h"

#include <QStringList>

#include "core/hooks/inventory.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "printing/builders/trptstatjxc_f.h"
#include "reports/resultgridopen.h"
#include "reports/rptledgers.h"
#include "reports/treceiptstat_f.h"

namespace reports {

namespace {

// The cast gives an unused column the same numeric type as the sums that other members put in that
// column of the union.
const QString kNoSum = QStringLiteral("cast(0 as double precision)");

// One member of the union that fills rStatTmp: the goods item and the six sums S1 .. S6 (Amt_1 ..
// Amt_6 in their order), those not given 0. The goods must be on the report's goods list.
struct FlowSums {
    QString table;                 // "aAuditor a", "aOutMemo a", "aReceipt a"
    QList<QPair<int, QString>> at; // sum number (1 .. 6) and its expression
    SqlPiece where;
};

// Builds one grouped select for one movement table. A member given only sums 1 and 2 yields its
// item, those two expressions as S1 and S2, and a typed zero for S3 to S6, so members filling
// different columns still fit together in one union.
SqlPiece flowMember(const FlowSums& m, const SqlPiece& goodsList)
{
    QStringList columns(6, kNoSum);
    // Sum numbers start at 1 and the list at 0, so a number outside 1 to 6 would index past the
    // list.
    for (const auto& [n, expression] : m.at)
        columns[n - 1] = expression;
    QString select = QStringLiteral(" select a.Material_ID as Item_ID");
    // The expression is put in by the first arg() and the number by the second, so an expression
    // must not itself hold a marker such as %1.
    for (int n = 0; n < 6; ++n)
        select += QStringLiteral(",%1 as S%2").arg(columns.at(n)).arg(n + 1);
    // "where 1=1" lets each condition that follows start with " and ", also when some of them are
    // empty. The goods list comes before the member's own condition, and the bound values have to
    // follow the same order as the question marks.
    return SqlPiece{select + QStringLiteral(" from ") + m.table
                        + QStringLiteral(" inner join aMaterial b on a.Material_ID=b.Material_ID where 1=1 "),
                    {}}
        + goodsList + m.where + QStringLiteral(" group by a.Material_ID");
}

// rStatTmp emptied and filled with one row per goods item from the members' sums; a zero stock
// has no stock amount. withOpening: Amt_7 := Amt_3 − (Amt_1 − Amt_5).
SaveBatch statTmpBatch(const RptRun& run, const QList<FlowSums>& members, const SqlPiece& goodsList, bool withOpening)
{
    // An item with rows in only some members has zeros from those, and coalesce turns a sum of
    // nothing but NULL into 0 too, so the comparison and the subtraction below work on numbers.
    auto total = [](int n) { return QStringLiteral("coalesce(sum(t.S%1),0)").arg(n); };
    // The unit is the first bound value because its question mark stands before the members in the
    // text. With the opening asked for, a stock of 50 after 30 in and 20 out gives Amt_7 = 50 -
    // (30 - 20) = 40; without it Amt_7 is 0. A stock sum of 0 forces Amt_4 to 0, so price
    // differences between lines leave no amount on an item that has none left.
    SqlPiece insert{QStringLiteral(" insert into rStatTmp (ComUnit_ID,Item_ID,Amt_1,Amt_2,Amt_3,Amt_4,Amt_5,Amt_6,Amt_7)"
                                   " select cast(? as varchar(15)),t.Item_ID,")
                        + total(1) + QLatin1Char(',') + total(2) + QLatin1Char(',') + total(3)
                        + QStringLiteral(",case when ") + total(3) + QStringLiteral("=0 then 0 else ") + total(4)
                        + QStringLiteral(" end,") + total(5) + QLatin1Char(',') + total(6) + QLatin1Char(',')
                        + (withOpening ? total(3) + QStringLiteral("-(") + total(1) + QLatin1Char('-') + total(5)
                                             + QLatin1Char(')')
                                       : QStringLiteral("0"))
                        + QStringLiteral(" from ("),
                    {run.snap.unitId}};
    for (int i = 0; i < members.size(); ++i) {
        // "union all" keeps equal rows apart. A plain union would merge two members' identical
        // rows and lose one of them from the sum.
        if (i > 0)
            insert += QStringLiteral(" union all");
        insert += flowMember(members.at(i), goodsList);
    }
    // An item found in three members arrives as three rows, and this grouping folds them into one.
    insert += QStringLiteral(") t group by t.Item_ID");

    SaveBatch b;
    // The table is emptied ahead of the insert; the other way round the new rows would go, and
    // without it the last run's rows would be counted again.
    b.add(run.lang.ClearTableWord + QStringLiteral(" rStatTmp"));
    b.add(insert.text, insert.values);
    return b;
}

// Binds the run's unit to the movement table's own column; the stock at a past date uses it.
SqlPiece flowUnitCond(const RptRun& run) { return SqlPiece{QStringLiteral(" and a.ComUnit_ID = ? "), {run.snap.unitId}}; }

// Gives an empty text when no store is chosen or the chosen one has a blank name. The callers
// treat empty as "no store to name".
QString flowStoreText(const RptSnapshot& s)
{
    return s.store.filled() && !s.store.name.trimmed().isEmpty() ? s.store.name : QString();
}

// ---- the rows of the dispatch table ----

bool showStockFlow(RptRun& run, const ReportRow& row)
{
    // The layout's extra line holds the store and the classes, for instance "所有仓库" followed by "
    // 小类：" and the small class name.
    printing::TStatHeading heading = LayoutHeading(run, run.snap.reportName);
    const QString store = flowStoreText(run.snap);
    heading.More.append({QStringLiteral("lStorePos_Name"),
                         (store.isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + store)
                             + StockFlowClassCaption(run.snap)});
    // The rows come from the dispatch row's own query, which reads rStatTmp, so the batch has to
    // be carried out before this.
    return RunLayout(run, printing::TRptStatJXC_F::QuickRepJXCSpec(), row.query(run), heading,
                     &printing::TRptStatJXC_F::JXCRules);
}

bool showReceiptStat(RptRun& run, const ReportRow&)
{
    // The grid gets only its texts here. This report's dispatch row has an empty query, so nothing
    // may call row.query for it.
    ResultGridRun grid;
    grid.reportName = run.snap.reportName;
    grid.subTitle = ResultSubTitle(run.snap.unitName, run.snap.start.toString(QStringLiteral("yyyy-MM-dd")),
                                   run.snap.end.toString(QStringLiteral("yyyy-MM-dd")), flowStoreText(run.snap))
        + StockFlowClassCaption(run.snap);
    grid.footer = ResultFooter(run.snap.maker, run.snap.reportDate);
    // Stays false unless OpenResultGrid sets it, and that is what the caller is told.
    bool shown = false;
    OpenResultGrid(QStringLiteral("TReceiptStat_F"), TReceiptStat_F::Declaration(), grid, &shown);
    return shown;
}

bool showInDateWarn(RptRun& run, const ReportRow&)
{
    hooks::inventory::StockViewerRequest r;
    r.reportName = run.snap.reportName;
    r.storeName = flowStoreText(run.snap);
    r.maker = run.snap.maker;
    r.reportDate = run.snap.reportDate;
    r.months = run.snap.inDateWarnMonths;
    // Worked out exactly as in the dispatch row's batch, so the day handed to the viewer is the
    // day the lines were picked by. Change both together.
    r.cutoffDate = InDateWarnCutoff(TMVarsFormat::LogDateValue, run.snap.inDateWarnMonths);
    return hooks::inventory::ShowStockViewer(r);
}

} // namespace

// Codes are trimmed and bound, and an empty one adds no condition. Big "01" and small "03" give
// two conditions on "b" with the values "01" and "03" in that order. Any statement using this must
// join aMaterial as "b".
SqlPiece StockFlowClassFilter(const RptSnapshot& s)
{
    SqlPiece p;
    if (!s.big.code.trimmed().isEmpty())
        p += SqlPiece{QStringLiteral(" and b.Material_BigType=? "), {s.big.code.trimmed()}};
    // A code left behind in a hidden middle class box must not narrow the report without the user
    // seeing it.
    if (s.mid.shown && !s.mid.code.trimmed().isEmpty())
        p += SqlPiece{QStringLiteral(" and b.MidType_ID=? "), {s.mid.code.trimmed()}};
    if (!s.tiny.code.trimmed().isEmpty())
        p += SqlPiece{QStringLiteral(" and b.Material_TinyType=? "), {s.tiny.code.trimmed()}};
    return p;
}

// One exact item when the goods box is filled, otherwise an empty piece that can be added
// anywhere.
SqlPiece StockFlowGoodsFilter(const RptSnapshot& s)
{
    return s.goods.filled() ? SqlPiece{QStringLiteral(" and b.Material_ID=? "), {s.goods.code}} : SqlPiece{};
}

// Uses the same tests as StockFlowClassFilter for these two classes, so the heading names one only
// when the rows were limited by it. Each part starts with a blank because the text is appended to
// a store name or subtitle.
QString StockFlowClassCaption(const RptSnapshot& s)
{
    QString text;
    if (s.mid.shown && !s.mid.code.trimmed().isEmpty())
        text += QStringLiteral(" 中类：") + s.mid.name;
    if (!s.tiny.code.trimmed().isEmpty())
        text += QStringLiteral(" 小类：") + s.tiny.name;
    return text;
}

// Collects up to four members for statTmpBatch: goods in, goods out, and the closing stock as one
// or two more. The opening stock is not read from the tables but worked back from the other sums.
// The caller passes today's date, which decides how the closing stock is found.
SaveBatch StockFlowBatch(const RptRun& run, const QDate& today)
{
    const RptPieces& p = run.pieces;
    const SqlPiece goods = StockFlowGoodsFilter(run.snap);
    // flowMember adds this list to each member, so a member whose own condition lacks the goods
    // item is still limited to it.
    const SqlPiece goodsList = StockFlowClassFilter(run.snap) + goods;
    const SqlPiece inWhere = p.unitFilter + goods + p.inRange + p.inAuditFilter + p.inStoreFilter + p.noServiceFilter;
    const SqlPiece outWhere =
        p.unitFilter + goods + p.outRange + p.outAuditFilter + p.outStoreFilter + p.noServiceFilter;
    // Sums 1 and 2 value what came in at Unit_Price, while 5 and 6 value what went out at
    // Out_UnitPrice, so Amt_6 is sales and not cost.
    QList<FlowSums> members{
        {QStringLiteral("aAuditor a"), {{1, QStringLiteral("sum(a.In_Num)")}, {2, QStringLiteral("sum(a.In_Num*a.Unit_Price)")}}, inWhere},
        {QStringLiteral("aOutMemo a"),
         {{5, QStringLiteral("sum(a.PerOut_Num)")}, {6, QStringLiteral("sum(a.PerOut_Num*a.Out_UnitPrice)")}},
         outWhere}};
    // Each stock-in line carries what has gone out of it, so the present stock is In_Num - Out_Num
    // with no date condition. An end date in the future gives the same present stock.
    if (run.snap.end >= today) {
        // The stock now.
        members.append({QStringLiteral("aAuditor a"),
                        {{3, QStringLiteral("sum(a.In_Num-a.Out_Num)")}, {4, QStringLiteral("sum((a.In_Num-a.Out_Num)*a.Unit_Price)")}},
                        p.unitFilter + goods + p.inAuditFilter + p.inStoreFilter + p.noServiceFilter});
    } else {
        // The stock at the end date: what came in up to and including it less what went out, the
        // outgoing lines valued at the cost stored on them.
        const SqlPiece unit = flowUnitCond(run);
        // Two members fill the same sums 3 and 4 with opposite signs, and the outer sum takes the
        // difference: 100 in and -30 out up to the end date leave 70. The date's value comes
        // first, as its question mark does.
        members.append({QStringLiteral("aAuditor a"),
                        {{3, QStringLiteral("sum(a.In_Num)")}, {4, QStringLiteral("sum(a.In_Num*a.Unit_Price)")}},
                        SqlPiece{QStringLiteral(" and a.In_Date<=? "), {run.snap.end}} + unit + p.inAuditFilter
                            + p.inStoreFilter});
        members.append({QStringLiteral("aOutMemo a"),
                        {{3, QStringLiteral("-sum(a.PerOut_Num)")}, {4, QStringLiteral("-sum(a.PerOut_Num*a.Unit_Price)")}},
                        SqlPiece{QStringLiteral(" and a.PerOut_Date<=? "), {run.snap.end}} + unit + p.outAuditFilter
                            + p.outStoreFilter});
    }
    // The last argument asks for the opening stock in Amt_7, which StockFlowQuery returns as
    // Prior_Num.
    return statTmpBatch(run, members, goodsList, true);
}

// Reads back what StockFlowBatch left in rStatTmp. An item without a row in aMaterial drops out,
// because NULL fails the test on Material_ID, whereas a missing class or unit name only leaves its
// column empty. An item prints when it has a quantity in, out, opening or closing, or a closing
// amount; Amt_2 and Amt_6 alone do not bring it in.
SqlPiece StockFlowQuery()
{
    return {QStringLiteral(
                " select a.ComUnit_ID,c.MaterialBigType_Name,b.Material_ID,b.Material_Name, e.MaterialUnit_Name,"
                "b.Material_Pattern,sum(a.Amt_7) as Prior_Num, sum(a.Amt_1) as In_Num,sum(a.Amt_2) as In_Amt, "
                "sum(a.Amt_3) as Remain_Num,sum(a.Amt_4) as Remain_Amt, sum(a.Amt_5) as PerOut_Num,sum(a.Amt_6) as CurOut_Amt "
                " from rStatTmp a left join aMaterial b on a.Item_ID=b.Material_ID left join cMaterialBigType c on "
                "b.Material_BigType = c.MaterialBigType_ID left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit "
                "where 1=1 and b.Material_ID<>'' and ((Amt_1<>0) or (Amt_3<>0) or (Amt_4<>0) or (Amt_5<>0) or (Amt_7<>0)) "
                " group by a.ComUnit_ID,MaterialBigType_Name,Material_ID,Material_Name, MaterialUnit_Name,Material_Pattern "
                "order by b.Material_ID"),
            {}};
}

// Fills the same work table as the stock-flow summary, so the two reports cannot share its
// contents. Receipts come from aReceipt by p.deliverRange and sales by p.outRange, while the stock
// has no period and is that of the moment.
SaveBatch ReceiptStatBatch(const RptRun& run)
{
    const RptPieces& p = run.pieces;
    const QList<FlowSums> members{
        {QStringLiteral("aReceipt a"),
         {{1, QStringLiteral("sum(a.In_Num)")}, {2, QStringLiteral("sum(a.In_Num*a.Unit_Price)")}},
         p.unitFilter + p.deliverRange + p.inStoreFilter + p.noServiceFilter},
        {QStringLiteral("aAuditor a"),
         {{3, QStringLiteral("sum(a.In_Num-a.Out_Num)")}, {4, QStringLiteral("sum((a.In_Num-a.Out_Num)*a.Unit_Price)")}},
         p.unitFilter + p.inStoreFilter + p.inAuditFilter + p.noServiceFilter},
        {QStringLiteral("aOutMemo a"),
         {{5, QStringLiteral("sum(a.PerOut_Num)")}, {6, QStringLiteral("sum(a.PerOut_Num*a.Out_UnitPrice)")}},
         p.unitFilter + p.outRange + p.outAuditFilter + p.outStoreFilter + p.noServiceFilter}};
    // No opening stock here: Amt_7 is written as 0.
    return statTmpBatch(run, members, StockFlowClassFilter(run.snap), false);
}

// From 31 May, 3 months back is the last day of February, since addMonths falls back to a shorter
// month's last day. From the same day, -2 months is 31 July.
QDate InDateWarnCutoff(const QDate& businessDate, int months) { return businessDate.addMonths(-months); }

// One row per stock-in line, not per item: 10 in and 4 out at a price of 2.5 give Owe_Num 6 and
// iwIn_Amt 15. The date test is strict, so a line received on the cut-off day itself is not
// listed, and neither is a line fully gone out.
SaveBatch InDateWarnBatch(const RptRun& run, const QDate& cutoff)
{
    const RptPieces& p = run.pieces;
    // A blank manufacturing date is stored as the empty date; the table holds it as NULL.
    const SqlPiece insert =
        SqlPiece{QStringLiteral(" insert into rInDateWarn(Material_ID,Batch_No,Valid_Date,Create_Date,In_Date,Owe_Num,"
                                "iwUnit_Price,iwIn_Amt) select a.Material_ID,a.Batch_No,a.Valid_Date,"
                                "case when a.Create_Date=? then NULL else a.Create_Date end,a.In_Date,(a.In_Num-a.Out_Num),"
                                "a.Unit_Price,(a.In_Num-a.Out_Num)*a.Unit_Price from aAuditor a "
                                "left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 and a.In_Date < ? "),
                 {QDate(1900, 1, 1), cutoff}}
        + p.unitFilter + p.inAuditFilter + p.inStoreFilter + QStringLiteral(" and a.In_Num>a.Out_Num ");
    SaveBatch b;
    b.add(run.lang.ClearTableWord + QStringLiteral(" rInDateWarn"));
    b.add(insert.text, insert.values);
    return b;
}

// Each row joins a report name to the function making its batch, an optional query and the
// function that shows the result. The names are also leaves of ReportTree, so a rename has to be
// made in both places.
QList<ReportRow> StockFlowReports()
{
    QList<ReportRow> rows{
        {QStringLiteral("进销存一览表"), QStringLiteral("D9"), QStringLiteral("TRptStatJXC_F"),
         [](const RptRun& run) {
             TDBVarProgress::StepBusy(20);
             // Here "today" is the computer's date, whereas the stock-in warning below counts from
             // the business date.
             return StockFlowBatch(run, QDate::currentDate());
         },
         [](const RptRun&) { return StockFlowQuery(); }, &showStockFlow},
        {QStringLiteral("采购销售一览表"), QStringLiteral("VN"), QStringLiteral("TReceiptStat_F"),
         [](const RptRun& run) {
             TDBVarProgress::StepBusy(20);
             return ReceiptStatBatch(run);
         },
         {}, &showReceiptStat},
        {QStringLiteral("入库日期预警"), QStringLiteral("WC"), QStringLiteral("TInDateWarn_F"),
         [](const RptRun& run) {
             TDBVarProgress::StepBusy(8);
             return InDateWarnBatch(run, InDateWarnCutoff(TMVarsFormat::LogDateValue, run.snap.inDateWarnMonths));
         },
         {}, &showInDateWarn}};
    // The ledger reports go into the same list, after the summaries.
    rows << LedgerReports();
    return rows;
}

} // namespace reports
