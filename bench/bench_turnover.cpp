// The turnover query over a year of sales: 100,000 sales documents of two lines (200,000 lines)
// over 2,000 customers, made by the settlement bench's generator. Measured: a month of documents
// entered (the document list), then every line of the month ("显示所有销售明细"); goal under 2 s
// for the two together. One operator's and one seller's month are printed alongside.
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "finance/turnover.h"
#include "settlementbenchdata.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

constexpr double kGoalMs = 2000;

bool measure(const char* what, const finance::TurnoverFilter& f, double goalMs, int runs = 5)
{
    std::vector<double> docs, totals;
    int docRows = 0, lineRows = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        TQueryModel list;
        if (!list.open(finance::TurnoverDocumentsSql(f), finance::TurnoverValues(f))) {
            std::printf("%-52s FAILED\n", what);
            return false;
        }
        docRows = list.rowCount();
        const double listed = t.nsecsElapsed() / 1e6;
        TQueryModel lines;
        if (!lines.open(finance::TurnoverLinesSql(f), finance::TurnoverLineValues(f))) {
            std::printf("%-52s lines FAILED\n", what);
            return false;
        }
        lineRows = lines.rowCount();
        docs.push_back(listed);
        totals.push_back(t.nsecsElapsed() / 1e6);
    }
    const double m = median(totals);
    std::printf("%-52s %8.0f ms (documents %.0f ms: %d; all lines %.0f ms: %d; median of %d)%s\n", what, m, median(docs),
                docRows, m - median(docs), lineRows, runs,
                goalMs > 0 ? (m < goalMs ? "  goal < 2 s: met" : "  goal < 2 s: MISSED") : "");
    return docRows > 0 && lineRows > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today, settlementbench::yearOfSales()))
        return 1;
    std::printf("\n=== turnover query: a year of 200,000 sales lines ===\n");
    const QDate from = today.addMonths(-1);
    finance::TurnoverFilter month{settlementbench::kUnit, QDateTime(from, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)),
                                  {}, {}, {}};
    bool ok = measure("a month of turnover with all lines", month, kGoalMs);
    finance::TurnoverFilter seller = month;
    seller.seller = QStringLiteral("业务员3");
    ok &= measure("a month of one seller", seller, 0);
    finance::TurnoverFilter mode = month;
    mode.operatorName = QStringLiteral("ADMIN");
    mode.amtMode = QStringLiteral("0");
    ok &= measure("a month of one operator, payment mode 欠款", mode, 0);
    b.printMessages();
    return ok ? 0 : 1;
}
