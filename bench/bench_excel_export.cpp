// The grid export of 100,000 rows by 20 columns (10 text, 10 numbers, a footer sum) from an
// embedded database into an .xlsx workbook. Prints every run and the median (goal: under 5 s).
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tmvars_sql.h"
#include "shared/tools/excelexport.h"

namespace {

// An odd count, so the middle element of the sorted times is the true median.
constexpr int kRuns = 3;

// 10^5 rows from five copies of a ten-row table.
QString benchSelect()
{
    // The five aliases are the decimal digits of a row number n from 0 to 99999: digits 1, 2, 3,
    // 4, 5 give n = 12345, T0 '商品名称12345-0' and N0 12345 * 1.25 = 15431.25.
    QStringList fields;
    for (int i = 0; i < 10; ++i)
        fields << QStringLiteral("'商品名称' || (a.d*10000+b.d*1000+c.d*100+e.d*10+f.d) || '-%1' as T%1").arg(i);
    for (int i = 0; i < 10; ++i)
        fields << QStringLiteral("(a.d*10000+b.d*1000+c.d*100+e.d*10+f.d) * %1.25 as N%2").arg(i + 1).arg(i);
    // There is no join condition, so each combination of the five digits yields one row.
    return QStringLiteral("select ") + fields.join(QStringLiteral(", ")) +
           QStringLiteral(" from bDigit a, bDigit b, bDigit c, bDigit e, bDigit f");
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<> b(argc, argv);
    if (!b.ready())
        return 1;
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    QSqlQuery q(TMVarsSql::Connection());
    if (!q.exec(QStringLiteral("create table bDigit (d integer)"))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
    }
    // Each digit goes in exactly once; a missing or doubled one would change the row count, which
    // is the fifth power of this table's.
    for (int i = 0; i < 10; ++i)
        q.exec(QStringLiteral("insert into bDigit values (%1)").arg(i));
    q.finish();

    TDataGrid grid(QStringLiteral("dxDBGrid1"));
    // The load figure covers the query, the model's fill and the footer sum; the timer restarts
    // for each export, so none of this enters the export times.
    QElapsedTimer t;
    t.start();
    if (!grid.model()->open(benchSelect()))
        return 1;
    // N0 is n * 1.25, so its sum over n = 0 to 99999 is 4,999,950,000 * 1.25 = 6,249,937,500.
    grid.setColumnFooter(grid.columnIndex(QStringLiteral("N0")), TDataGrid::SumSummary);
    grid.updateFooter();
    std::printf("grid loaded: %d rows x %d columns in %.2f s\n", grid.model()->rowCount(), grid.columnCount(),
                t.elapsed() / 1000.0);

    // All runs write to this one path, so from the second run on the target already exists.
    const QString file = b.db.folder().dataPath() + QStringLiteral("bench.xlsx");
    std::vector<double> secs;
    for (int run = 0; run < kRuns; ++run) {
        t.restart();
        const bool ok = shared::GridToExcel(&grid, file, QStringLiteral("商品销售明细"), QString(), QString(), QString());
        secs.push_back(t.elapsed() / 1000.0);
        std::printf("run %d: GridToExcel %.2f s (%s, %.1f MB)\n", run + 1, secs.back(), ok ? "written" : "FAILED",
                    QFileInfo(file).size() / 1048576.0);
    }
    // Sorting loses the run order, which is harmless here because each run was printed as it
    // finished.
    std::sort(secs.begin(), secs.end());
    std::printf("median GridToExcel of 100,000 x 20: %.2f s (goal under 5 s)\n", secs[secs.size() / 2]);
    return 0;
}
