// Opening a list of 100,000 stock-in rows into the data grid: the query, the one-pass load into
// the model and the first paint of the window (offscreen). Embedded database. Prints every run and
// the median with its CPU time (goal: under 300 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/dbtransaction.h"
#include "core/heapsetting.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "benchsupport.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;

// CPU time of the calling thread in ms: steadier than the wall clock on a busy machine.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

bool fill()
{
    QSqlDatabase db = TMVarsSql::Connection();
    {
        DbTransaction tx(db);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral(
                "create table InList (In_No varchar(20), RowNo integer, Material_ID varchar(20), "
                "Material_Name varchar(60), Material_Pattern varchar(40), StorePos_Name varchar(20), "
                "In_Num double precision, Unit_Price double precision, In_Amt double precision, "
                "In_Date date, Valid_Date varchar(10), Remark varchar(60))")))
            return false;
        // Document lines are keyed by number and line, as the line tables are.
        if (!q.exec(QStringLiteral("create index InList_No on InList (In_No, RowNo)")))
            return false;
        q.finish();
        if (!tx.commit())
            return false;
    }
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("insert into InList values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    const QDate d0(2026, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        const double num = 1 + i % 17, price = 2.5 + i % 101;
        q.addBindValue(QStringLiteral("RK%1").arg(i / 20, 8, 10, QLatin1Char('0')));
        q.addBindValue(i % 20 + 1);
        q.addBindValue(QStringLiteral("M%1").arg(i % 5000, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("阿莫西林胶囊 %1").arg(i % 5000));
        q.addBindValue(QStringLiteral("0.25g*24粒"));
        q.addBindValue(QStringLiteral("%1号库").arg(i % 4 + 1));
        q.addBindValue(num);
        q.addBindValue(price);
        q.addBindValue(num * price);
        q.addBindValue(d0.addDays(i % 365));
        q.addBindValue(QStringLiteral("2028-06-30"));
        q.addBindValue(QString());
        if (!q.exec())
            return false;
    }
    q.finish();
    return tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    core::KeepHeapMapped();     // as the program keeps its heap
    core::LoadLocalZoneOnce();  // and reads the local zone
    BenchDatabase bench(argc, argv);
    if (!bench.ready())
        return 1;
    if (!fill()) {
        std::fprintf(stderr, "could not fill the table\n");
        return 1;
    }

    const QString sql = QStringLiteral("select * from InList where In_Date >= ? order by In_No, RowNo");
    std::vector<double> ms, cpu;
    for (int run = 0; run < kRuns + 1; ++run) {
        QWidget form;
        form.resize(1024, 700);
        auto* grid = new TDataGrid(QStringLiteral("dxDBGrid1"), &form);
        grid->resize(form.size());
        QElapsedTimer t;
        const double cpu0 = threadCpuMs();
        t.start();
        if (!grid->model()->open(sql, {QDate(2000, 1, 1)})) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(grid->model()->errorText()));
            return 1;
        }
        form.show();
        form.grab();  // the first paint, done now
        const double elapsed = t.nsecsElapsed() / 1e6;
        const double used = threadCpuMs() - cpu0;
        if (grid->model()->rowCount() != kRows) {
            std::fprintf(stderr, "rows: %d\n", grid->model()->rowCount());
            return 1;
        }
        if (run == 0)
            continue;  // warm-up: the database pages come into the cache
        ms.push_back(elapsed);
        cpu.push_back(used);
        std::printf("run %d: %.1f ms (CPU %.1f ms)\n", run, elapsed, used);
    }
    // Where the time goes: the bare fetch through the driver, and the load into the model.
    {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(QDate(2000, 1, 1));
        q.exec();
        const double execMs = t.nsecsElapsed() / 1e6;
        int n = 0;
        while (q.next())
            ++n;
        q.finish();
        std::printf("driver alone: execute %.1f ms, fetch %d rows %.1f ms\n", execMs, n, t.nsecsElapsed() / 1e6 - execMs);
        TQueryModel m;
        t.start();
        m.open(sql, {QDate(2000, 1, 1)});
        std::printf("model load alone: %.1f ms\n", t.nsecsElapsed() / 1e6);
        // The same rows, one small column: the engine's walk and a fetch per row, the floor.
        TQueryModel floor;
        t.start();
        floor.open(QStringLiteral("select RowNo from InList where In_Date >= ? order by In_No, RowNo"), {QDate(2000, 1, 1)});
        std::printf("model load of one column of the same rows (the floor): %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("rows: %d, columns: 12\n", kRows);
    std::printf("open into grid, median: %.1f ms, CPU median %.1f ms (goal < 300 ms)\n", ms[ms.size() / 2],
                cpu[cpu.size() / 2]);
    return 0;
}
