// The client receipts summary ("客户收款汇总表") over the settlement bench's ledgers
// (settlementbenchdata.h: 100,000 sales documents of 200,000 lines over two years, one receivable
// row each, 3,000 customers): the summary's statement over the last year (goal < 1 s), then the
// same through the window's "统计&Q" into its grid, and, for comparison, over both years and as
// the view-based grouping it replaces (V_aShouldGet with its four outer joins, grouped on five
// columns). Each five times, the median kept; ends with the figures and the machine's load.
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "finance/receiptsummary.h"
#include "finance/tqrycomesum_f.h"
#include "settlementbenchdata.h"
#include "stockbenchprofile.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kRuns = 5;

struct Figure {
    const char* what;
    double goalMs;
    double ms;
    int rows;
};

// The median of `runs` timed steps (each returns its rows, < 0 when it failed), printed per run.
double timed(const char* what, const std::function<int()>& step, int& rows)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rows = step();
        if (rows < 0) {
            std::printf("%s: FAILED\n", what);
            return -1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        std::printf("%s, run %d: %d rows, %.1f ms\n", what, i + 1, rows, ms.back());
    }
    return median(ms);
}

int readAll(const shared::SqlTerm& s)
{
    int rows = 0;
    return timeStatementAlone(s, rows) < 0 ? -1 : rows;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today))
        return 1;
    const QString loadBefore = stockbench::loadAverage();

    finance::ReceiptSummaryFilter year{settlementbench::kUnit, today.addYears(-1).addDays(1), today, {}, {}, {}, {}};
    finance::ReceiptSummaryFilter both = year;
    both.start = today.addYears(-2);
    std::printf("ledger rows in the year: %lld of %lld\n",
                settlementbench::number(QStringLiteral("select count(*) from aShouldGet where ComUnit_ID=? and "
                                                       "sGet_Date>=? and sGet_Date<?"),
                                        {year.unit, year.start, year.end.addDays(1)}),
                settlementbench::number(QStringLiteral("select count(*) from aShouldGet")));

    QList<Figure> figures;
    int rows = 0;
    double ms = timed("summary statement, one year", [&] { return readAll(finance::ReceiptSummarySql(year)); }, rows);
    figures.append({"summary statement, one year", 1000, ms, rows});

    TMVarsForms::NewFormTitle = QStringLiteral("客户收款汇总表");
    finance::TQryComeSum_F w;
    w.eStartDate->setDate(year.start);
    w.eEndDate->setDate(year.end);
    ms = timed("window 统计&Q into the grid, one year",
               [&] { return w.btnOKClick() ? w.query()->rowCount() : -1; }, rows);
    figures.append({"window 统计&Q into the grid, one year", 1000, ms, rows});

    ms = timed("summary statement, two years", [&] { return readAll(finance::ReceiptSummarySql(both)); }, rows);
    figures.append({"summary statement, two years", 2000, ms, rows});

    const shared::SqlTerm viewBased{
        QStringLiteral(" select ClientType_Name,Get_ComName,Client_Name,Cs_Seller,Client_Property,sum(sReal_Amt) as "
                       "sReal_Amt from V_aShouldGet where 1=1  and ComUnit_ID=? and sGet_Date between ? and ? "
                       "group by ClientType_Name,Get_ComName,Client_Name,Cs_Seller,Client_Property "),
        {year.unit, year.start, year.end}};
    ms = timed("view-based grouping (for comparison), one year", [&] { return readAll(viewBased); }, rows);
    figures.append({"view-based grouping (for comparison), one year", 0, ms, rows});

    std::printf("\n=== receipts summary (median of %d runs) ===\n", kRuns);
    for (const Figure& f : figures)
        std::printf("  %-48s %9.1f ms  %6d rows  %s\n", f.what, f.ms, f.rows,
                    f.goalMs <= 0 ? "" : f.ms >= 0 && f.ms < f.goalMs ? "goal met" : "GOAL MISSED");
    std::printf("load average before %s, after %s\n", qPrintable(loadBefore), qPrintable(stockbench::loadAverage()));
    b.printMessages();
    return 0;
}
