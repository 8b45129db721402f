// Saving changes to a sales-out and the target side of a transfer, beside a new sale in the same
// run, over 5,000 lots of 500 goods with forced writes on. Each round saves a new 50-line sale,
// modifies it (10 lines grown, 10 shrunk, 5 added: OutChange in one save scope) and saves a new
// 50-line transfer from store 1 to store 2 with its target stock-in. Prints the median and the
// 95th percentile of each and the ratio of each median to the sale's (goal: under 2).
#include <QRandomGenerator>
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "sales/outchange.h"
#include "sales/salesoutsaver.h"
#include "support/reopenedsale.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

// Runs rounds of three saves in a fixed order: a new sale, a modification of that very sale, and a
// transfer. The modification needs the number the sale was given, so a failed save ends the
// program instead of skipping the round. Drafts and savers are made before each clock starts, so
// the times cover the saves. The median of the new sales is the base of both ratios, which makes
// the result less dependent on the machine than bare milliseconds.
constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kRounds = 40;

// Takes its own copy, so sorting leaves the caller's order alone. The 40 rounds give index 40 * 95
// / 100 = 38, the second largest value. The vector must not be empty.
double percentile95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

// Draws goods and quantity for each line from the caller's generator, so successive calls give
// different documents. The quantity is 2 to 4, which leaves at least 1 when the modification takes
// one away. Rows are counted from 1, and the same goods can come up on several lines.
sales::SalesOutDraft benchSale(QRandomGenerator& rnd)
{
    sales::SalesOutDraft d = salesdraft::header();
    d.oRealAmt = QStringLiteral("100");
    for (int l = 0; l < kLines; ++l) {
        const QString goods = salesouts::goodsCode(int(rnd.bounded(kGoods)));
        d.row(l + 1) = salesdraft::line(goods, QString::number(2 + rnd.bounded(3)), QStringLiteral("15"), QStringLiteral("1"),
                                        QStringLiteral("12.5"));
    }
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    // Procedures, lots, client and second store, in this order and up to the first failure. Store
    // 2 is the target of the transfers.
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, kLotsPerGoods, 1000000)
        || !TMVarsSql::ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) "
                                                  "values ('01', 'C1', '张三', '01')"))
        || !TMVarsSql::ExecSqlTran(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) "
                                                  "values ('01', 2, '二号库')"))) {
        std::fprintf(stderr, "cannot prepare the data: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    // Switched on only after the data is laid, so that filling does not pay for synchronous writes
    // while the measured saves do.
    if (!setForcedWrites(bench.db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::SysDate = QStringLiteral("2008-03-10");

    // A fixed seed, so every run of the program draws the same documents.
    QRandomGenerator rnd(7);
    std::vector<double> sale, change, transfer;
    QElapsedTimer t;
    for (int round = 0; round < kRounds; ++round) {
        sales::SalesOutDraft s = benchSale(rnd);
        sales::SalesOutSaver saver;
        t.start();
        const shared::SaveResult saved = saver.save(s);
        if (!saved.ok()) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        sale.push_back(t.nsecsElapsed() / 1e6);

        // Rebuilds the stored sale as a draft under its new number; this is not timed.
        sales::SalesOutDraft d = reopenedSale(saved.number, s);
        for (int i = 0; i < 20 && i < d.lines.size(); ++i) {
            const double q = d.lines[i].text(sales::LineRole::Num).toDouble();
            d.lines[i].set(sales::LineRole::Num, QString::number(i < 10 ? q + 2 : q - 1));
        }
        // A whole sale is drawn for the sake of its first five lines, which bring the modified
        // document from 50 to 55.
        const sales::SalesOutDraft more = benchSale(rnd);
        for (int i = 0; i < 5; ++i)
            d.lines.append(more.lines.at(i));
        sales::OutChange oc;
        t.start();
        // Any outcome other than Saved ends the run, so no refused or failed change gets into the
        // times.
        if (oc.save(d) != sales::OutChange::Outcome::Saved) {
            std::fprintf(stderr, "modification failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        change.push_back(t.nsecsElapsed() / 1e6);

        // An ordinary sale draft turned into a transfer by its kind, its type code and the second
        // store.
        sales::SalesOutDraft k = benchSale(rnd);
        k.outKind = QLatin1Char('K');
        k.docTypeCode = QStringLiteral("2");
        k.storePosId2 = QStringLiteral("2");
        sales::SalesOutSaver transferSaver;
        t.start();
        if (!transferSaver.save(k).ok()) {
            std::fprintf(stderr, "transfer failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        transfer.push_back(t.nsecsElapsed() / 1e6);
    }
    // Divisor of both ratios: a change of 30 ms beside a sale of 20 ms prints as 1.50.
    const double base = median(sale);
    std::printf("%d rounds of %d lines, forced writes on\n", kRounds, kLines);
    std::printf("new sale:                         median %7.2f ms  p95 %7.2f ms\n", base, percentile95(sale));
    std::printf("modification (10 up, 10 down, 5 added): median %7.2f ms  p95 %7.2f ms  ratio %.2f (goal < 2)\n",
                median(change), percentile95(change), median(change) / base);
    std::printf("new transfer with its target side:   median %7.2f ms  p95 %7.2f ms  ratio %.2f (goal < 2)\n",
                median(transfer), percentile95(transfer), median(transfer) / base);
    return 0;
}
