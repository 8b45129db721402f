// The stock warnings over the stock of stockbenchdata.h (10,000 goods, 50,000 lots, valid dates
// spread over two years as the stock-in writes them, every third goods item below its lower
// limit). Three runs each, the median kept:
//   - the expiry work table refilled (lot dates normalised, then one grouped statement) and its
//     rows read, with a cut-off of three months ahead; goal < 1 s;
//   - the shortage read, for all stores and per store; goal < 1 s;
//   - the expiry layout prepared over the rows (the pages the preview shows), not part of the goal;
//   - for reference, the stock look-ups a row-by-row computation would make (two per listed row),
//     timed over 200 rows and scaled to the listed rows.
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/tdbvar_stock.h"
#include "core/tsyspara.h"
#include "printing/builders/stockwarnsql.h"
#include "printing/builders/trptstat_f.h"
#include "stockbenchdata.h"
#include "stockbenchprofile.h"  // planOf
#include "support/schemadatabase.h"

namespace {

const QString kUnit = QStringLiteral("01");
const printing::TBuilderSql kCond{QStringLiteral(" and a.ComUnit_ID = ? "), {QStringLiteral("01")}};

struct Figure {
    const char* what;
    double ms;
    double goalMs;
    int rows;
    double cpuMs;  // the process's CPU time: the figure the machine's load does not inflate
};
std::vector<Figure> g_figures;

template <class Fn>
void measure(const char* what, double goalMs, Fn run)
{
    std::vector<double> ms, cpu;
    int rows = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = processCpuMs();
        rows = run();
        ms.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(processCpuMs() - cpu0);
        if (rows < 0) {
            std::printf("  %-58s FAILED\n", what);
            return;
        }
    }
    const double m = median(ms);
    std::printf("  %-58s %9.1f ms  %6d rows  (CPU %.1f ms)\n", what, m, rows, median(cpu));
    g_figures.push_back({what, m, goalMs, rows, median(cpu)});
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(kUnit, today))
        return 1;
    QString error;
    if (!stockbench::fillStock(today, error)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& sql : stockbench::warningRows(today))
        if (!b.fill(sql, "the valid dates and lower limits"))
            return 1;
    if (!stockbench::refreshStatistics(error)) {
        std::fprintf(stderr, "cannot refresh the statistics: %s\n", qPrintable(error));
        return 1;
    }
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.Need_InAudit = QStringLiteral("N");

    std::printf("\n=== the warnings over %d lots ===\n", stockbench::kLots);
    printing::TExpiryQuery q{kCond, today.addMonths(3), QString(), kUnit, false};
    printing::TDataRows expiry;
    measure("expiry: work table refilled and read (goal < 1 s)", 1000, [&] {
        if (!printing::FillPeriodWarn(q) || !printing::ReadPeriodWarn(false, expiry))
            return -1;
        return expiry.count();
    });
    measure("  of which: lots' empty valid dates written", 0, [&] {
        return TMVarsSql::ExecSql(QStringLiteral(" update aAuditor set Valid_Date='' where Valid_Date is NULL "), {}) ? 0 : -1;
    });
    measure("  of which: read of the listed rows", 0, [&] {
        printing::TDataRows rows;
        return printing::ReadPeriodWarn(false, rows) ? rows.count() : -1;
    });
    const printing::TBuilderSql fill = printing::PeriodWarnFillSql(q);
    std::printf("  the one statement's plan: %s\n",
                qPrintable(stockbench::planOf(fill.Sql.mid(fill.Sql.indexOf(QLatin1String(" select "))))));
    q.StoreId = QStringLiteral("1");
    measure("expiry, stock of store 1 (goal < 1 s)", 1000, [&] {
        printing::TDataRows rows;
        if (!printing::FillPeriodWarn(q) || !printing::ReadPeriodWarn(false, rows))
            return -1;
        return rows.count();
    });
    measure("shortage, all stores (goal < 1 s)", 1000, [&] {
        printing::TDataRows rows;
        return printing::ReadStockShortage(kCond, false, false, rows) ? rows.count() : -1;
    });
    measure("shortage, one row a store, audited lots (goal < 1 s)", 1000, [&] {
        printing::TDataRows rows;
        return printing::ReadStockShortage(kCond, true, true, rows) ? rows.count() : -1;
    });
    measure("expiry layout prepared (the preview's pages)", 0, [&] {
        printing::TLayoutPrint& p = printing::OpenStatLayout(printing::QuickRepPeriodWarnSpec(), expiry, {});
        p.Report.Prepare();
        const int pages = p.Report.Pages().count();
        printing::KeptLayouts().clear();
        return pages;
    });

    // Reference: the row-by-row look-ups (goods stock, then its batch's expiring stock) for 200 rows.
    const int sample = std::min(200, expiry.count());
    QElapsedTimer t;
    t.start();
    const QString where = QStringLiteral(" and Valid_Date <= '") + q.CutOff.toString(QStringLiteral("yyyyMMdd"))
                          + QStringLiteral("' and Valid_Date<>'' ");
    for (int r = 0; r < sample; ++r) {
        const QString goods = expiry.text(r, QStringLiteral("Material_ID"));
        TDBVarStock::GetStockNum(goods, QString());
        TDBVarStock::GetStockNumWhere(goods, QString(), where, expiry.text(r, QStringLiteral("Batch_No")));
    }
    const double perRow = sample > 0 ? t.nsecsElapsed() / 1e6 / sample : 0;
    std::printf("  reference: two look-ups a row, %.2f ms a row, %.0f ms for the %d listed rows\n", perRow,
                perRow * expiry.count(), expiry.count());

    std::printf("\n=== figures ===\n");
    bool met = true;
    for (const Figure& f : g_figures) {
        const bool ok = f.goalMs <= 0 || f.ms < f.goalMs;
        met = met && ok;
        std::printf("  %-58s %9.1f ms  (CPU %7.1f ms)  %s\n", f.what, f.ms, f.cpuMs,
                    f.goalMs <= 0 ? "" : ok ? "goal met" : "OVER THE GOAL");
    }
    b.printMessages();
    return met ? 0 : 2;
}
