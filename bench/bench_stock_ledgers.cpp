// The stock-flow summary and the stock ledgers of the report centre over a year of stock
// (stockyearbenchdata.h: 5,000 goods, 50,000 lots, 200,000 sales lines). Three runs each, the
// median kept, each figure with its goal:
//   - "进销存一览表" over the year to today (the current stock) and to a month ago (the stock at a
//     past end date): the work table filled and the printed rows read; goal < 2 s and < 2.5 s;
//   - "库存余额明细表" of one goods item over the year (365 daily balances), goal < 0.1 s; of all
//     5,000 goods over a month (150,000 balances), goal < 5 s;
//   - "月份库存表" of 12 months for the 5,000 goods, goal < 2 s;
//   - for reference, one goods item's year of daily balances asked day by day, two sums a day.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "reports/rptledgers.h"
#include "reports/rptstockflow.h"
#include "stockyearbenchdata.h"
#include "support/schemadatabase.h"

namespace {

struct Figure {
    const char* what;
    double ms, goalMs;
    int rows;
};
std::vector<Figure> g_figures;

template <class Fn>
void measure(const char* what, double goalMs, Fn run)
{
    std::vector<double> ms;
    int rows = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        rows = run();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (rows < 0) {
            std::printf("  %-62s FAILED\n", what);
            return;
        }
    }
    const double m = median(ms);
    std::printf("  %-62s %9.1f ms  %7d rows  (goal %.0f ms)\n", what, m, rows, goalMs);
    g_figures.push_back({what, m, goalMs, rows});
}

int countOf(const QString& table)
{
    QString n;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from ") + table, n);
    return n.toInt();
}

reports::RptRun runOf(const char* report, const QDate& start, const QDate& end)
{
    reports::RptRun run;
    run.snap.reportName = QString::fromUtf8(report);
    run.snap.unitId = QStringLiteral("01");
    run.snap.unitName = QStringLiteral("总店");
    run.snap.datesShown = true;
    run.snap.start = start;
    run.snap.end = end;
    run.snap.beginDay = 1;
    run.snap.monthNum = 12;
    run.goodsWord = QStringLiteral("商品");
    run.pieces = reports::BuildPieces(run.snap);
    return run;
}

// The summary's filling and the rows it prints.
int stockFlow(const reports::RptRun& run, const QDate& today)
{
    if (!TMVarsSql::ExecSaveBatch(reports::StockFlowBatch(run, today)))
        return -1;
    const reports::SqlPiece q = reports::StockFlowQuery();
    printing::TDataRows rows;
    if (!printing::ReadRows(q.text, q.values, rows))
        return -1;
    return int(rows.Rows.size());
}

const auto noProgress = [](const QString&) {};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(QStringLiteral("01"), today))
        return 1;
    QString error;
    if (!stockyear::fillYear(today, error)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("N");
    const QDate yearAgo = today.addDays(-365);

    measure("进销存一览表, a year to today (current stock)", 2000,
            [&] { return stockFlow(runOf("进销存一览表", yearAgo, today), today); });
    measure("进销存一览表, a year to a month ago (stock at the end date)", 2500,
            [&] { return stockFlow(runOf("进销存一览表", yearAgo.addDays(-30), today.addDays(-30)), today); });

    reports::RptRun one = runOf("库存余额明细表", yearAgo.addDays(1), today);
    one.snap.goods = {true, stockyear::goodsCode(1234), QString()};
    measure("库存余额明细表, one goods item, a year of days", 100,
            [&] { return reports::FillDailyBalances(one, noProgress) ? countOf(QStringLiteral("rKCMemo")) : -1; });
    measure("库存余额明细表, 5,000 goods, a month of days", 5000, [&] {
        return reports::FillDailyBalances(runOf("库存余额明细表", today.addDays(-29), today), noProgress)
            ? countOf(QStringLiteral("rKCMemo"))
            : -1;
    });
    measure("月份库存表, 12 months, 5,000 goods", 2000, [&] {
        return reports::FillMonthStock(runOf("月份库存表", today, today), noProgress) ? countOf(QStringLiteral("rKCMonth"))
                                                                                   : -1;
    });

    // For reference: the same year of one goods item asked day by day.
    measure("  (reference) one goods item's year asked day by day", 0, [&] {
        QSqlQuery q(TMVarsSql::Connection());
        const QString item = stockyear::goodsCode(1234);
        int days = 0;
        for (QDate d = yearAgo.addDays(1); d <= today; d = d.addDays(1), ++days) {
            q.exec(QStringLiteral("select sum(a.In_Num),sum(a.In_Num*a.Unit_Price) from aAuditor a where a.Material_ID='%1' "
                                  "and a.In_Date<='%2' and a.ComUnit_ID='01'")
                       .arg(item, d.toString(QStringLiteral("yyyy-MM-dd"))));
            q.next();
            q.exec(QStringLiteral("select sum(a.PerOut_Num),sum(a.PerOut_Num*a.Unit_Price) from aOutMemo a where "
                                  "a.Material_ID='%1' and a.PerOut_Date<='%2' and a.ComUnit_ID='01'")
                       .arg(item, d.toString(QStringLiteral("yyyy-MM-dd"))));
            q.next();
        }
        q.finish();
        return days;
    });

    std::printf("\n");
    bool met = true;
    for (const Figure& f : g_figures)
        if (f.goalMs > 0 && f.ms > f.goalMs) {
            met = false;
            std::printf("over its goal: %s (%.0f ms, goal %.0f ms)\n", f.what, f.ms, f.goalMs);
        }
    std::printf(met ? "every goal met\n" : "");
    b.printMessages();
    return 0;
}
