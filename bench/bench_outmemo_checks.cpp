// A 50-line sale validated and saved (every stock check on: stock per line, repeated goods, held
// quantities) beside the same kind of sale saved alone, over 50,000 lots of 10,000 goods; the two
// alternate document by document. Prints the medians of both, their difference (goal: the checks
// add under 50 ms) and the median of the validation alone.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outvalidate.h"
#include "sales/salesoutsaver.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 10000;
constexpr int kLotsPerGoods = 5;
// Has to stay well below kGoods: benchSale gives each line a different goods, and with more lines
// than goods its redraw loop would never end.
constexpr int kLines = 50;
constexpr int kDocs = 60;

// Sorts its own copy, so the caller's list keeps the order of the documents. With an even count
// the upper of the two middle figures is returned, not their mean: 60 figures give index 30, the
// thirty-first. An empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Builds one sale, paid in full, whose goods and quantities come from rnd. Each call moves the
// generator on, so two calls in a row give different sales of the same size.
sales::SalesOutDraft benchSale(QRandomGenerator& rnd)
{
    sales::SalesOutDraft d = salesdraft::header();
    d.amtModeName = QStringLiteral("现金");
    QSet<int> taken;
    double total = 0;
    for (int l = 0; l < kLines; ++l) {
        int g = int(rnd.bounded(kGoods));
        // Redraws until the goods is new to this sale, so no goods stands on two lines. With 50
        // lines out of 10,000 goods a redraw is rare.
        while (taken.contains(g))
            g = int(rnd.bounded(kGoods));
        taken.insert(g);
        const int qty = 1 + int(rnd.bounded(3));
        // Rows count from 1, hence l + 1: the 50 lines fill rows 1 to 50.
        sales::DocLine& line = d.row(l + 1);
        const QString code = salesouts::goodsCode(g);
        line.set(sales::LineRole::GoodsId, code).set(sales::LineRole::GoodsName, code).set(sales::LineRole::Num, QString::number(qty));
        line.set(sales::LineRole::PriceBefore, QStringLiteral("12.5")).set(sales::LineRole::Agio, QStringLiteral("1"));
        line.set(sales::LineRole::UnitPrice, QStringLiteral("12.5")).set(sales::LineRole::RemainNum, QStringLiteral("0"));
        line.set(sales::LineRole::StoreId, QStringLiteral("1"));
        total += qty * 12.5;
    }
    // Received equals due, so nothing stays owing. Quantities of 1 to 3 at 12.5 put the total
    // between 625 and 1,875, and a sum such as 1237.5 fits the six significant digits that
    // QString::number writes by default.
    d.oShouldAmt = d.oRealAmt = QString::number(total);
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, kLotsPerGoods, 1000000)) {
        std::fprintf(stderr, "cannot prepare the lots: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!TMVarsSql::ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel) "
                                               "values ('01', 'C1', '张三', '01', '010-1')"))) {
        std::fprintf(stderr, "cannot add the client: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::SysDate = QStringLiteral("2008-03-10");
    TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
    SysPara.PermitOut = QStringLiteral("N");
    SysPara.ViewHold = QStringLiteral("Y");
    SysPara.OutArith.clear();

    sales::OutCheckView view;
    view.windowVisible = false;
    view.storeName = QStringLiteral("一号库");
    sales::SalesOutSaver alone;
    sales::SalesOutSaver checked;
    double lastCheckMs = 0;
    checked.view = view;
    // The fixed seed makes every run of the program draw the same sales in the same order. Both
    // savers are fed from this one generator.
    QRandomGenerator rnd(39);
    QList<double> saveMs, checkedMs, checkMs;
    QElapsedTimer t;
    for (int doc = 0; doc < kDocs; ++doc) {
        sales::SalesOutDraft a = benchSale(rnd);
        // Started after the draft is built, so the cost of making up the sale is in neither
        // figure.
        t.start();
        if (!alone.save(a).ok()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        saveMs << t.nsecsElapsed() / 1e6;
        sales::SalesOutDraft b = benchSale(rnd);
        t.start();
        QElapsedTimer c;
        // Runs inside t: the validation time is taken separately and is also part of the
        // validate-and-save figure.
        c.start();
        // A value returned by check() means the sale is refused. The || below then skips save(),
        // so a refused draft is not written and the benchmark stops.
        const bool refused = checked.check(b).has_value();
        lastCheckMs = c.nsecsElapsed() / 1e6;
        if (refused || !checked.save(b).ok()) {
            std::fprintf(stderr, "checked save failed: %s\n", qPrintable(msgs.texts().join(QLatin1Char('|'))));
            return 1;
        }
        checkedMs << t.nsecsElapsed() / 1e6;
        checkMs << lastCheckMs;
    }
    // The printed difference is c - s, one median minus another, not the median of differences
    // document by document. It need not equal v, which times check() alone.
    const double s = median(saveMs), c = median(checkedMs), v = median(checkMs);
    std::printf("50-line sale, %d goods, %d lots, %d documents each\n", kGoods, kGoods * kLotsPerGoods, kDocs);
    std::printf("  save alone            median %.2f ms\n", s);
    std::printf("  validate and save     median %.2f ms\n", c);
    std::printf("  the checks add        %.2f ms (goal: under 50 ms)\n", c - s);
    std::printf("  validation alone      median %.2f ms\n", v);
    return 0;
}
