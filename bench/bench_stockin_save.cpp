// Saving stock-in documents (lots by P_aAuditor_I, totals and payable by P_AAUDITOR_SUM, the goods'
// price seeding before, one transaction) into an embedded database holding 300,000 lots of 1,000
// goods and their payables, forced writes on. Prints each kind's median and p95: a 50-line document (goal: median
// under 15 ms) and a 3,000-line one (goal: under 1.5 s).
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "benchsupport.h"
#include "core/fbnative.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "purchasing/stockindraft.h"
#include "purchasing/stockinsaver.h"
#include "purchasing/stockinsql.h"
#include "core/savebatch.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 1000;
constexpr int kLotsPerGoods = 300;

purchasing::StockInDraft benchDraft(int lines, QRandomGenerator& rnd)
{
    purchasing::StockInDraft d;
    d.unit = QStringLiteral("01");
    d.inputMan = QStringLiteral("ADMIN");
    d.sysDate = d.inDate = QDate(2026, 12, 14);
    d.hour = 10;
    d.inWareNo = QStringLiteral("-");
    d.storeId = QStringLiteral("1");
    d.supplierId = QStringLiteral("0300001");
    d.amtModeId = QStringLiteral("1");
    d.inName = QStringLiteral("李四");
    d.payEndDays = QStringLiteral("7");
    d.shouldPayDate = QStringLiteral("2026-12-21");
    d.taxRate = QStringLiteral("0.13");
    double sum = 0;
    for (int i = 0; i < lines; ++i) {
        shared::DocLine l;
        l.set(shared::LineRole::GoodsId, salesouts::goodsCode(int(rnd.bounded(kGoods))));
        l.set(shared::LineRole::GoodsName, l.text(shared::LineRole::GoodsId));
        const int qty = 1 + int(rnd.bounded(20));
        l.set(shared::LineRole::Num, QString::number(qty));
        l.set(shared::LineRole::UnitPrice, QStringLiteral("3.5"));
        l.set(shared::LineRole::TaxRate, QStringLiteral("0.13"));
        l.set(shared::LineRole::StoreId, QStringLiteral("1"));
        l.set(shared::LineRole::BatchNo, QStringLiteral("P%1").arg(i));
        l.set(shared::LineRole::ValidDate, QStringLiteral("20281231"));
        l.set(shared::LineRole::CreateDate, QStringLiteral("2026-11-01"));
        sum += qty * 3.5;
        d.lines.append(l);
    }
    d.shouldAmt = d.realAmt = QString::number(sum);
    return d;
}

struct Runs {
    std::vector<double> ms, cpu;
    long long writes = 0;
    double p95() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
    }
};

// Saves `docs` documents of `lines` lines; false when one failed.
bool runSaves(int docs, int lines, QRandomGenerator& rnd, Runs& runs, ScriptedMessages& msgs)
{
    for (int i = 0; i < docs; ++i) {
        purchasing::StockInDraft d = benchDraft(lines, rnd);
        const long long w = pageWrites();
        const double c = processCpuMs();
        QElapsedTimer t;
        t.start();
        const purchasing::StockInSaveResult r = purchasing::StockInSaver().saveWithLots(d);
        const double ms = t.nsecsElapsed() / 1e6;
        runs.cpu.push_back(processCpuMs() - c);
        runs.writes += pageWrites() - w;
        if (!r.ok() || int(r.lots.size()) != lines) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(msgs.last()));
            return false;
        }
        runs.ms.push_back(ms);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    QElapsedTimer fill;
    fill.start();
    // The lots of earlier stock-ins, their payables, and the goods they hold (priced already: the
    // seeding changes nothing).
    if (!salesouts::fillLots(kGoods, kLotsPerGoods, 5)
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Cost_Price, First_Price, Lowest_Amt, Valid_Year) "
                   "values ('G' || lpad(:i, 5, '0'), 'G' || lpad(:i, 5, '0'), 'Y', 3.5, 3.5, 3.5, 24); i = i + 1; end "
                   "i = 0; while (i < %2) do begin insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, "
                   "PayType_ID, InListNo) values ('01', :i + 1, '0300001', 500, 1, 'RK' || lpad(:i, 4, '0')); i = i + 1; end end")
                                  .arg(kGoods)
                                  .arg(kLotsPerGoods))) {
        std::fprintf(stderr, "cannot prepare the lots: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    std::printf("filled %d lots of %d goods in %.2f s\n", kGoods * kLotsPerGoods, kGoods, fill.elapsed() / 1000.0);
    const bool forced = !qEnvironmentVariableIsSet("STOCKIN_NO_FORCED_WRITES");
    if (!setForcedWrites(bench.db.dbFile(), forced)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
    TMVarsFormat::LogDateValue = QDate(2026, 12, 14);

    QRandomGenerator rnd(42);
    if (qEnvironmentVariableIsSet("STOCKIN_PROFILE")) {
        // One 50-line save split into its steps.
        for (int k = 0; k < 20; ++k) {
            purchasing::StockInDraft d = benchDraft(50, rnd);
            QElapsedTimer t;
            t.start();
            purchasing::StockInSaver::seedGoodsPrices(d);
            const double seed = t.nsecsElapsed() / 1e6;
            t.start();
            QString no;
            const SaveBatch b = purchasing::StockInNewBatch(d, d.shouldAmt);
            const double build = t.nsecsElapsed() / 1e6;
            t.start();
            const bool ok = TMVarsSql::ExecSaveBatch(b, &no);
            const double run = t.nsecsElapsed() / 1e6;
            t.start();
            QString v;
            TMVarsSql::GetSqlValue(QStringLiteral("select * from P_GETMAXNO_IN('01', '2026-12-14')"), v);
            const double number = t.nsecsElapsed() / 1e6;
            t.start();
            TMVarsSql::GetSqlValue(QStringLiteral("select max(List_No) from aAuditor where ComUnit_ID='01'"), v);
            const double maxList = t.nsecsElapsed() / 1e6;
            std::printf("profile: ok %d seed %.1f build %.1f batch %.1f number %.1f maxlist %.1f ms\n", ok, seed, build,
                        run, number, maxList);
        }
        return 0;
    }
    Runs warm, small, large;
    if (!runSaves(3, 50, rnd, warm, bench.msgs) || !runSaves(40, 50, rnd, small, bench.msgs)
        || !runSaves(5, 3000, rnd, large, bench.msgs))
        return 1;
    std::printf("forced writes %s\n", forced ? "on" : "off");
    std::printf("50-line stock-in: median %.1f ms, p95 %.1f ms, CPU median %.1f ms, %.1f page writes a save, over %zu "
                "saves (goal: median under 15 ms)\n",
                median(small.ms), small.p95(), median(small.cpu), double(small.writes) / double(small.ms.size()),
                small.ms.size());
    std::printf("3000-line stock-in: median %.0f ms, p95 %.0f ms, CPU median %.0f ms, %.0f page writes a save, over %zu "
                "saves (goal: under 1500 ms)\n",
                median(large.ms), large.p95(), median(large.cpu), double(large.writes) / double(large.ms.size()),
                large.ms.size());
    return 0;
}
