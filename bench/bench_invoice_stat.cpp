// The sales invoice statistics over a year of sales: 100,000 sales documents of two lines
// (200,000 lines) made by the settlement bench's generator, the first line of every 18th document
// invoiced (about 5,400 salesman, client and goods keys, a tenth with a returned invoice). The run
// over a year of invoice dates and over a year of sales dates, each timed five times; prints each
// run and the medians (goal: under 3 s).
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "finance/saleinvoicestat.h"
#include "settlementbenchdata.h"
#include "support/schemadatabase.h"

namespace {

constexpr double kGoalMs = 3000;
constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today, settlementbench::yearOfSales()))
        return 1;
    QString error;
    if (!settlementbench::fillBlocks({{"sales invoices", settlementbench::saleInvoicesBlock()}},
                                     {QStringLiteral("ASALEINVOICE")}, error)) {
        std::fprintf(stderr, "cannot make the invoices: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("\n=== sales invoice statistics: 200,000 sales lines, %lld invoice rows ===\n",
                settlementbench::number(QStringLiteral("select count(*) from aSaleInvoice")));
    bool ok = true;
    for (const bool bySaleDate : {false, true}) {
        shared::InvoiceStatRequest r;
        r.unit = settlementbench::kUnit;
        r.byLineDate = bySaleDate;
        r.begin = today.addDays(-365);
        r.end = today;
        std::vector<double> times;
        long long keys = 0, listed = 0;
        for (int i = 0; i < kRuns; ++i) {
            int steps = 0;
            QElapsedTimer t;
            t.start();
            const auto result = finance::RunSaleInvoiceStat(r, [&steps](int, const QString&) { return ++steps > 0; });
            const double ms = t.nsecsElapsed() / 1e6;
            if (result != shared::InvoiceStatResult::Done) {
                b.printMessages();
                return std::fprintf(stderr, "run failed\n"), 1;
            }
            times.push_back(ms);
            keys = settlementbench::number(QStringLiteral("select count(*) from rInvoiceNum"));
            listed = settlementbench::number(QStringLiteral("select count(*) from rInvoiceNum where PerOut_Num>0"));
            std::printf("%s range, run %d: %lld keys, %lld listed, %d progress steps, %.1f ms\n",
                        bySaleDate ? "sales-date" : "invoice-date", i + 1, keys, listed, steps, ms);
        }
        const double m = median(times);
        std::printf("median %.1f ms over the %s range, %lld keys (goal < 3 s: %s)\n", m,
                    bySaleDate ? "sales-date" : "invoice-date", keys, m < kGoalMs ? "met" : "MISSED");
        ok &= m < kGoalMs && keys >= 5000;
    }
    b.printMessages();
    return ok ? 0 : 1;
}
