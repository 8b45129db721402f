#pragma once
// The start every database bench shares: an offscreen application, message boxes answered
// without blocking, and a fresh embedded test database (a TestDatabase, or the full schema with
// BenchDatabase<SchemaDatabase>; further arguments go to the database's constructor).
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <ibase.h>
#include <utility>
#include <vector>

#include "core/fbnative.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "shared/query/queryconditions.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

// Switches forced writes (each dirty page written synchronously at commit) of a database file that
// a second attachment of this process (the embedded engine allows it).
inline bool setForcedWrites(const QString& file, bool on) { return TMVars::SetFbForcedWrites(file, on); }

// Pages the database wrote so far (with forced writes each one a synchronous write at commit).
// Asked through the attachment's info call: a read of the monitoring tables would begin a
// transaction and store its snapshot, and so write pages of its own between the saves.
inline long long pageWrites()
{
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = fbnative::attachment(TMVarsSql::Connection());
    const char items[] = {isc_info_writes, isc_info_end};
    char buf[32] = {};
    if (isc_database_info(status, &db, short(sizeof items), items, short(sizeof buf), buf) || buf[0] != isc_info_writes)
        return 0;
    const short len = short(isc_vax_integer(buf + 1, 2));
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(buf + 3), len);
}

// CPU time of the process so far, in ms (the embedded engine works in the caller's threads).
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The times of repeated saves: wall and CPU ms per save and the page writes of all; sort() before
// reading the median and the 95th percentile.
struct SaveRuns {
    QList<double> ms;
    QList<double> cpu;
    long long writes = 0;
    void sort()
    {
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
    }
    double median() const { return ms[ms.size() / 2]; }
    double p95() const { return ms[int(ms.size() * 0.95)]; }
    double cpuMedian() const { return cpu[cpu.size() / 2]; }
};

// The session a bench works in: the unit, the business and log date, an operator with the four
// price rights.
inline void setBenchSession(const QString& unit, const QDate& date)
{
    TDBVarUnit::CurComUnit_ID = unit;
    TMVarsFormat::SysDate = TMVarsFormat::LogDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    TMVarsFormat::LogDateValue = date;
    CurOperator.Operator_Name = QStringLiteral("张三");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
}

template <class Db = TestDatabase>
struct BenchDatabase {
    template <class... Args>
    BenchDatabase(int& argc, char** argv, Args&&... dbArgs)
        : app(offscreen(argc), argv), db(std::forward<Args>(dbArgs)...)
    {
    }

    // False, with the reason printed, when the database could not be made.
    bool ready() const
    {
        if (db.ok())
            return true;
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return false;
    }

    // ready(), then the session of setBenchSession.
    bool start(const QString& unit, const QDate& date)
    {
        if (!ready())
            return false;
        setBenchSession(unit, date);
        return true;
    }

    // Runs one filling statement, printing how long it took, or the reason it failed.
    bool fill(const QString& sql, const char* what)
    {
        QElapsedTimer t;
        t.start();
        if (!TMVarsSql::ExecSql(sql)) {
            std::fprintf(stderr, "fill failed: %s\n", qPrintable(msgs.last()));
            return false;
        }
        std::printf("filled %s in %.2f s\n", what, t.elapsed() / 1000.0);
        return true;
    }

    // Every message but the questions, printed.
    void printMessages() const
    {
        for (const ShownMessage& m : msgs.shown)
            if (m.kind != MsgKind::AskYesNo)
                std::printf("message: %s\n", qPrintable(m.text.left(200)));
    }

    QApplication app;
    ScriptedMessages msgs;
    Db db;

private:
    static int& offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// The middle figure of the runs.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A date range as a query window's "... 从" boxes give it.
inline shared::ConditionInput benchDateRange(const QString& field, const QString& caption, const QDate& begin,
                                             const QDate& end)
{
    shared::ConditionInput in;
    in.dateTicked = true;
    in.dateField = field;
    in.dateCaption = caption;
    in.beginDate = begin;
    in.endDate = end;
    return in;
}

// The statement alone, every row fetched through the driver and dropped (the engine's and the
// driver's share of a query): ms, or -1 when it failed; its rows into `rows`.
inline double timeStatementAlone(const shared::SqlTerm& sql, int& rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql.sql, sql.values))
        return -1;
    rows = 0;
    while (q.next())
        ++rows;
    q.finish();
    return t.nsecsElapsed() / 1e6;
}

// The query window's RunQuery `runs` times, each printed with its rows and its statement's own
// time; the median in ms, or -1 after a failed query (its message printed).
template <class Form>
double timeBenchQueries(Form& w, int runs, const ScriptedMessages& msgs)
{
    std::vector<double> times, alone;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!w.RunQuery()) {
            std::fprintf(stderr, "query failed: %s\n", qPrintable(msgs.last()));
            return -1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        times.push_back(ms);
        int rows = 0;
        alone.push_back(timeStatementAlone(w.QuerySql(), rows));
        std::printf("query %d: %d rows, %.1f ms (statement alone %d rows %.1f ms)\n", i + 1, w.query()->rowCount(), ms,
                    rows, alone.back());
    }
    std::printf("statement alone: median %.1f ms\n", median(alone));
    return median(times);
}

// Stock-in lots of unit U1 as documents of 100 lines ("RK2601" + 5 digits), in one statement:
// lotsPerDay lots a day from 2026-01-01, goods "0101" + 4 digits over `goods` items, warehouses
// 1 .. 5 in turn, quantity 5 at price 1, supplier "0300001", kind 1, audited. False when it failed.
inline bool fillBenchLots(int lots, int lotsPerDay, int goods = 500)
{
    return TMVarsSql::ExecSql(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
        "Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State) values ('U1', :i + 1, "
        "'RK2601' || lpad(:i / 100 + 1, 5, '0'), mod(:i, 100) + 1, dateadd(:i / %2 day to date '2026-01-01'), "
        "'0101' || lpad(mod(:i, %3), 4, '0'), 5, 0, 1, mod(:i, 5) + 1, '0300001', 1, 'Y'); i = i + 1; end end")
                                  .arg(lots)
                                  .arg(lotsPerDay)
                                  .arg(goods));
}

struct BatchBenchFigures {
    double importS = 0;
    double saveS = 0;
    int saved = 0;
};

// A batch-entry window's import of a workbook and its save (both questions answered yes), timed
// and printed; `countSql` and `lastSql` read how many rows were saved and the last code.
template <class Window, class Db>
BatchBenchFigures importAndSaveBatch(BenchDatabase<Db>& b, Window& w, const QString& file, const char* what,
                                     const QString& countSql, const QString& lastSql)
{
    BatchBenchFigures f;
    b.msgs.answer(IDYES);
    QElapsedTimer t;
    t.start();
    w.ImportFile(file);
    f.importS = t.nsecsElapsed() / 1e9;
    std::printf("import of %s into the grid: %.2f s (%d rows)\n", what, f.importS, w.StringGrid1->rowCount() - 1);

    w.StringGrid1Enter();
    b.msgs.answer(IDYES);  // save into the category
    b.msgs.answer(IDYES);  // titles checked
    t.restart();
    w.btnOKClick();
    f.saveS = t.nsecsElapsed() / 1e9;
    QString saved, last;
    TMVarsSql::GetSqlValue(countSql, saved);
    TMVarsSql::GetSqlValue(lastSql, last);
    f.saved = saved.toInt();
    std::printf("check, codes and save of %d rows in one transaction: %.2f s (last %s)\n", f.saved, f.saveS,
                qPrintable(last));
    b.printMessages();
    return f;
}
