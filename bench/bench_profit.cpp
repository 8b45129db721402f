// The sales profit table over a year of sales: 100,000 sales documents of two lines (200,000
// lines) over 2,000 customers, made by the settlement bench's generator, their goods priced in the
// goods dictionary of the stock bench (the lines carry no stock-in price: every line is costed at
// the dictionary price, the costlier road). Measured: the by-day tab (goal under 2 s) and the
// summary tab (goal under 5 s), each as the first run and the median of the warm runs; the other
// tabs are printed alongside.
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "finance/profit.h"
#include "settlementbenchdata.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

bool measure(const char* what, finance::ProfitView view, const finance::ProfitFilter& f, double goalMs, int runs = 5)
{
    std::vector<double> warm;
    double first = 0;
    int rows = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        TQueryModel model;
        if (!finance::OpenProfit(model, view, f)) {
            std::printf("%-40s FAILED: %s\n", what, qPrintable(model.errorText()));
            return false;
        }
        rows = model.rowCount();
        const double ms = t.nsecsElapsed() / 1e6;
        if (i == 0)
            first = ms;
        else
            warm.push_back(ms);
    }
    const double m = median(warm);
    std::printf("%-40s %8.0f ms warm (first run %.0f ms; %d rows; median of %d)", what, m, first, rows, runs);
    if (goalMs > 0)
        std::printf("  goal < %.0f s: %s", goalMs / 1000, m < goalMs ? "met" : "MISSED");
    std::printf("\n");
    return rows > 0;
}

bool addGoods()
{
    QSqlQuery q(TMVarsSql::Connection());
    if (q.exec(stockbench::goodsBlock()))
        return true;
    std::fprintf(stderr, "cannot make the goods: %s\n", qPrintable(q.lastError().text()));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today, settlementbench::yearOfSales()) || !addGoods())
        return 1;
    std::printf("\n=== sales profit table: a year of 200,000 sales lines ===\n");
    finance::ProfitFilter year;
    year.unit = settlementbench::kUnit;
    year.start = today.addDays(-366);
    year.end = today;
    bool ok = measure("by day (a year)", finance::ProfitView::Day, year, 2000);
    ok &= measure("summary (a year)", finance::ProfitView::Summary, year, 5000);
    ok &= measure("by salesman (a year)", finance::ProfitView::Seller, year, 0);
    ok &= measure("by client (a year)", finance::ProfitView::Client, year, 0);
    ok &= measure("by supplier (a year)", finance::ProfitView::Supplier, year, 0);
    finance::ProfitFilter month = year;
    month.start = today.addMonths(-1);
    ok &= measure("lines (a month)", finance::ProfitView::Lines, month, 0);
    finance::ProfitFilter paid = year;
    paid.noOwing = true;
    ok &= measure("by day, 不包含欠款的单据 (a year)", finance::ProfitView::Day, paid, 0);
    b.printMessages();
    return ok ? 0 : 1;
}
