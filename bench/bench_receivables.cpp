// The receivables and payables queries over the settlement bench's ledgers (settlementbenchdata.h:
// 100,000 sales documents of 200,000 lines with their receivable rows, 100,000 stock-in documents
// with their payable rows) on a full-schema embedded database:
//   - the receivables query with no condition into its grid (every document with a customer, its
//     first page of rows read by the grid's model), goal under 2 s; the payables query the same;
//   - one key release in the upper grid reading the focused document's rows below, goal under
//     20 ms, over documents spread through the list;
//   - the list's statement alone, fetched whole; with "--candidates" also grouped on every column
//     (a distinct list) and the header lines' numbers alone; with "--view" once more through the display view as the
//     window's design text reads it (the reference, slow by tens of seconds).
// Each step five times (the key release fifty), the median against its goal; the machine's load.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <functional>

#include "benchsupport.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "finance/duequeries.h"
#include "finance/register.h"
#include "finance/tqryneedpay_f.h"
#include "finance/tqryshouldget_f.h"
#include "settlementbenchdata.h"
#include "stockbenchprofile.h"
#include "shared/register.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kRuns = 5;
constexpr int kReleases = 50;

// Runs `run` `runs` times, printing each time and the median against the goal; the median, or -1.
double receivablesTimed(const char* what, int runs, const std::function<bool(int)>& run, const std::function<int()>& rows,
                        double goalMs, bool each = true)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!run(i)) {
            std::fprintf(stderr, "%s failed\n", what);
            return -1;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
        if (each)
            std::printf("  %s %d: %d rows, %.1f ms\n", what, i + 1, rows(), times.back());
    }
    const double m = median(times);
    std::printf("median %.1f ms for %s (%d rows)%s\n", m, what, rows(),
                goalMs > 0 ? qPrintable(QStringLiteral(" (goal: under %1 ms)").arg(goalMs)) : "");
    return m;
}

// The statement fetched whole, as a forward-only read.
int fetchAll(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return -1;
    int n = 0;
    while (q.next())
        ++n;
    q.finish();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const bool viaView = QCoreApplication::arguments().contains(QStringLiteral("--view"));
    const bool candidates = QCoreApplication::arguments().contains(QStringLiteral("--candidates"));
    const QDate today = QDate::currentDate();
    if (!settlementbench::startWithLedgers(b, today))
        return 1;
    shared::registerShared();
    finance::registerFinance();
    SysPara.CheckedQryDate = QStringLiteral("N");
    const QString loadBefore = stockbench::loadAverage();

    std::printf("\nthe statements alone, fetched whole\n");
    for (const finance::Side s : {finance::Side::Receipt, finance::Side::Payment}) {
        const shared::SqlTerm list = finance::DueListSql(s, settlementbench::kUnit);
        int n = 0;
        receivablesTimed(s == finance::Side::Receipt ? "receivables statement" : "payables statement", kRuns,
                         [&](int) { return (n = fetchAll(list.sql, list.values)) >= 0; }, [&] { return n; }, 0);
    }
    if (candidates) {
        // The same statements grouped on every column (as the design text's distinct would), and
        // the header lines' numbers alone: what a grouping and the columns cost.
        for (const finance::Side s : {finance::Side::Receipt, finance::Side::Payment}) {
            shared::SqlTerm list = finance::DueListSql(s, settlementbench::kUnit);
            QStringList columns;
            for (const shared::QueryField& f : finance::DueDeclaration(s).fields)
                columns << f.fieldName;
            list.sql += QStringLiteral(" group by ") + columns.join(QStringLiteral(", "));
            int n = 0;
            receivablesTimed(s == finance::Side::Receipt ? "receivables statement grouped" : "payables statement grouped",
                             kRuns, [&](int) { return (n = fetchAll(list.sql, list.values)) >= 0; }, [&] { return n; }, 0);
        }
        int n = 0;
        receivablesTimed("sales header numbers alone", kRuns,
                         [&](int) {
                             return (n = fetchAll(QStringLiteral("select OutBase_No from aOutMemo where RowNo=1 and ComUnit_ID=?"),
                                                  {settlementbench::kUnit})) >= 0;
                         },
                         [&] { return n; }, 0);
    }
    if (viaView) {
        int n = 0;
        receivablesTimed("receivables through V_aOutMemo (the design text)", 1,
                         [&](int) {
                             return (n = fetchAll(QStringLiteral("select distinct ClientType_Name,Client_Property,Client_ID2,"
                                                                 "Client_Name,Co_Seller,OutBase_No,OShould_Amt,OReal_Amt,"
                                                                 "Owe_Amt,PerOut_Date from V_aOutMemo where RowNo=1 and "
                                                                 "Client_Name<>'' and ComUnit_ID=? "),
                                                  {settlementbench::kUnit})) >= 0;
                         },
                         [&] { return n; }, 0);
    }

    std::printf("\nthe windows\n");
    double listMs = -1, payMs = -1, releaseMs = -1;
    {
        TMVarsForms::NewFormTitle = QStringLiteral("应收款查询");
        finance::TQryShouldGet_F w;
        w.ApplyColumnVisibility();
        w.resize(1280, 800);
        w.show();
        const auto rows = [&w] { return w.query()->rowCount(); };
        listMs = receivablesTimed("the receivables query into the grid", kRuns, [&w](int) { return w.RunQuery(); }, rows, 2000);

        // Key releases on documents spread through the list, each focused first (not timed).
        QTableView* view = w.grid()->view();
        const int count = w.query()->rowCount();
        int below = 0;
        releaseMs = receivablesTimed(
            "one key release reading the rows below", kReleases,
            [&](int i) {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(view, &release);
                below = w.lowerQuery()->rowCount();
                // The next document focused for the next release.
                w.grid()->setFocusedCell(int((qint64(i + 1) * 7919) % qMax(1, count)), 0);
                return w.lowerQuery()->isOpen();
            },
            [&] { return below; }, 20, false);
    }
    {
        TMVarsForms::NewFormTitle = QStringLiteral("应付款查询");
        finance::TQryNeedPay_F w;
        w.ApplyColumnVisibility();
        payMs = receivablesTimed("the payables query into the grid", kRuns, [&w](int) { return w.RunQuery(); },
                                 [&w] { return w.query()->rowCount(); }, 2000);
    }

    std::printf("\nsummary (load before %s, after %s)\n", qPrintable(loadBefore), qPrintable(stockbench::loadAverage()));
    std::printf("  receivables query into the grid: %.0f ms (goal < 2000) %s\n", listMs, listMs >= 0 && listMs < 2000 ? "met" : "NOT met");
    std::printf("  one key release, rows below:     %.2f ms (goal < 20) %s\n", releaseMs,
                releaseMs >= 0 && releaseMs < 20 ? "met" : "NOT met");
    std::printf("  payables query into the grid:    %.0f ms (goal < 2000) %s\n", payMs, payMs >= 0 && payMs < 2000 ? "met" : "NOT met");
    b.printMessages();
    return 0;
}
