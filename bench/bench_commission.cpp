// The salesman commission ledger over a year of sales: 100,000 sales documents of two lines
// (200,000 lines) sold by 20 salesmen, so that one salesman holds 10,000 lines, their receivable
// rows and the payables of the settlement bench's generator, and a later receipt for every partly
// paid document (documents collected on two dates). Measured: one salesman's ledger for the year
// read (collections found through IDX_ASHOULDGET2), built into the sheet and recalculated; goal
// under 1 s. The saved rows' read and a full recalculation alone are printed alongside.
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/tsyspara.h"
#include "finance/commission.h"
#include "settlementbenchdata.h"
#include "support/schemadatabase.h"

namespace {

constexpr double kGoalMs = 1000;

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    settlementbench::SalesShape shape = settlementbench::yearOfSales();
    shape.sellers = 20;
    if (!settlementbench::startWithLedgers(b, today, shape))
        return 1;
    QString error;
    if (!settlementbench::fillBlocks({{"later receipts of partly paid documents", settlementbench::laterReceiptsBlock(shape)}},
                                     {QStringLiteral("ASHOULDGET"), QStringLiteral("AOUTMEMO")}, error)) {
        std::fprintf(stderr, "cannot add the later receipts: %s\n", qPrintable(error));
        return 1;
    }
    const QString seller = QStringLiteral("业务员3");
    std::printf("data: %lld receivable ledger rows, %lld payable rows; %s sells %lld lines\n",
                settlementbench::number(QStringLiteral("select count(*) from aShouldGet")),
                settlementbench::number(QStringLiteral("select count(*) from aSupplierPay")), qPrintable(seller),
                settlementbench::number(QStringLiteral("select count(*) from aOutMemo where Co_Seller = ?"), {seller}));

    std::printf("\n=== commission ledger: one salesman's year ===\n");
    SysPara.PercentTax = QStringLiteral("5");
    SysPara.PercentPrize = QStringLiteral("70");
    SysPara.PercentAward = QStringLiteral("2");
    SysPara.PercentForfeit = QStringLiteral("2");
    const finance::CommissionRates rates = finance::CommissionRates::FromSysPara(0);
    finance::CommissionQuery q{settlementbench::kUnit, seller, today.year(), 0, finance::PaidFilter::All, false};
    std::vector<double> totals, reads, recalcs;
    int rows = 0, split = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const finance::CommissionRead read = finance::ReadCommission(q);
        if (!read.ok) {
            std::printf("read FAILED\n");
            return 1;
        }
        const double readMs = t.nsecsElapsed() / 1e6;
        shared::BatchTable sheet = finance::BuildPrizeSheet(read.lines, rates, TMVarsFormat::LogDate);
        totals.push_back(t.nsecsElapsed() / 1e6);
        reads.push_back(readMs);
        QElapsedTimer r;
        r.start();
        finance::RecalcPrizeSheet(sheet, rates);
        recalcs.push_back(r.nsecsElapsed() / 1e6);
        rows = int(read.lines.size());
        split = 0;
        for (const finance::CommissionLine& l : read.lines)
            if (l.num != 1)
                ++split;
    }
    const double m = median(totals);
    std::printf("%-52s %8.0f ms (read %.0f ms; %d rows, %d of them a split quantity; median of 5)  goal < 1 s: %s\n",
                "one salesman's ledger loaded and recalculated", m, median(reads), rows, split,
                m < kGoalMs ? "met" : "MISSED");
    std::vector<double> alone;
    for (int i = 0; i < 5; ++i) {
        int n = 0;
        alone.push_back(timeStatementAlone({finance::CommissionLinesSql(q), finance::CommissionLinesValues(q)}, n));
    }
    std::printf("%-52s %8.0f ms\n", "the lines' grouped statement alone", median(alone));
    std::printf("%-52s %8.1f ms\n", "a recalculation of the whole sheet alone", median(recalcs));
    b.printMessages();
    return rows > 0 && m < kGoalMs ? 0 : 1;
}
