// The customer debt table and the receivables statement over a year of sales: 100,000 sales
// documents of two lines (200,000 lines) over 2,000 customers, made by the settlement bench's
// generator. Measured: the debt table's detail run (four periods filled into rStatTmp by one
// grouped statement, then the grid's read) and the receivables statement with "包含其它收入"
// (r_ShouldGet filled, then read); goal under 2 s each. The summary tab with the other income and
// the payables statement are printed alongside.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "finance/debtstatements.h"
#include "settlementbenchdata.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

constexpr double kGoalMs = 2000;

// Runs fill then read `runs` times; prints the median of each part and of the whole.
bool measure(const char* what, const std::function<bool()>& fill, const QString& gridSql, double goalMs, int runs = 5)
{
    std::vector<double> fills, reads, totals;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!fill()) {
            std::printf("%-52s FAILED\n", what);
            return false;
        }
        const double filled = t.nsecsElapsed() / 1e6;
        TQueryModel model;
        if (!model.open(gridSql)) {
            std::printf("%-52s read FAILED\n", what);
            return false;
        }
        rows = model.rowCount();
        const double total = t.nsecsElapsed() / 1e6;
        fills.push_back(filled);
        reads.push_back(total - filled);
        totals.push_back(total);
    }
    const double m = median(totals);
    std::printf("%-52s %8.0f ms (fill %.0f ms, read %.0f ms; %d rows; median of %d)%s\n", what, m, median(fills),
                median(reads), rows, runs,
                goalMs > 0 ? (m < goalMs ? "  goal < 2 s: met" : "  goal < 2 s: MISSED") : "");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today, settlementbench::yearOfSales()))
        return 1;
    const QString unit = settlementbench::kUnit;
    std::printf("\n=== customer debt table and statements: a year, 2,000 customers ===\n");
    bool ok = true;
    const auto periods = finance::DebtTablePeriods(today, {});
    ok &= measure("debt table, detail (4 periods, all customers)",
                  [&] { return finance::FillDebtDetail(unit, QString(), periods); }, finance::DebtDetailGridSql(true),
                  kGoalMs);
    ok &= measure("debt table, detail, one customer",
                  [&] { return finance::FillDebtDetail(unit, settlementbench::kCustomer, periods); },
                  finance::DebtDetailGridSql(false), 0);
    ok &= measure("debt table, summary with 包含其它收入",
                  [&] { return finance::FillDebtSummary(unit, QString(), QDate(today.year(), 1, 1), today, true); },
                  finance::DebtSummaryGridSql(true), 0);
    ok &= measure("receivables statement with 包含其它收入",
                  [&] {
                      return finance::FillStatement(finance::Side::Receipt, {unit, QString(), today.addDays(20), true});
                  },
                  finance::StatementGridSql(finance::Side::Receipt), kGoalMs);
    ok &= measure("receivables statement without",
                  [&] {
                      return finance::FillStatement(finance::Side::Receipt, {unit, QString(), today.addDays(20), false});
                  },
                  finance::StatementGridSql(finance::Side::Receipt), 0);
    ok &= measure("payables statement with 包含其它支出",
                  [&] {
                      return finance::FillStatement(finance::Side::Payment, {unit, QString(), today.addDays(15), true});
                  },
                  finance::StatementGridSql(finance::Side::Payment), 0);
    b.printMessages();
    return ok ? 0 : 1;
}
