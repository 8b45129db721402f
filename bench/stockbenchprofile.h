#pragma once
// The profile of a measured step: wall time per phase, the statements the client sent (every
// execute through the client library, counted by the bench's own wrappers of the library's
// entry points, see countedStatements()), the pages the database wrote and the process's CPU time.
// And the plan the engine chose for a statement.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <ibase.h>

#include "benchsupport.h"
#include "core/fbnative.h"
#include "core/tmvars_sql.h"

// Executes and prepares sent through the client library since the program started (defined by the
// bench that wraps the library's entry points).
long long countedStatements();
long long countedPrepares();
// The texts prepared since recording was switched on (defined with the counts).
void recordPreparedTexts(bool on);
std::vector<std::string> preparedTexts();

namespace stockbench {

// The CPU ms and the page writes of the last step a Profile finished.
inline double g_lastCpuMs = 0;
inline long long g_lastPageWrites = 0;

class Profile {
public:
    Profile(const char* what, double goalMs) : m_what(what), m_goalMs(goalMs) {}

    void start()
    {
        m_phases.clear();
        m_writes = pageWrites();
        m_cpu = processCpuMs();
        m_statements = countedStatements();
        m_prepares = countedPrepares();
        m_all.start();
        m_phase.start();
    }
    // Ends the running phase under `name`.
    void phase(const QString& name)
    {
        m_phases.append({name, m_phase.nsecsElapsed() / 1e6});
        m_phase.start();
    }
    // Ends the step (the running phase, when it took any time, under "rest") and prints it, a step
    // that did not do its work as "FAILED" whatever its time; the wall time in ms.
    double finish(const QString& note = QString(), bool done = true)
    {
        const double ms = m_all.nsecsElapsed() / 1e6;
        const double rest = m_phase.nsecsElapsed() / 1e6;
        if (rest > 0.05 && !m_phases.isEmpty())
            m_phases.append({QStringLiteral("rest"), rest});
        const long long statements = countedStatements() - m_statements;
        const long long prepares = countedPrepares() - m_prepares;
        const long long writes = pageWrites() - m_writes;
        const double cpu = processCpuMs() - m_cpu;
        g_lastCpuMs = cpu;
        g_lastPageWrites = writes;
        std::printf("%-58s %9.1f ms   goal < %5.0f ms  %s\n", m_what, ms, m_goalMs, !done ? "FAILED" : ms < m_goalMs ? "met" : "MISSED");
        QStringList parts;
        for (const auto& p : m_phases)
            parts << QStringLiteral("%1 %2 ms").arg(p.first).arg(p.second, 0, 'f', 1);
        if (!parts.isEmpty())
            std::printf("    phases: %s\n", qPrintable(parts.join(QStringLiteral(", "))));
        std::printf("    statements %lld (prepared %lld), page writes %lld, CPU %.0f ms%s%s\n", statements, prepares,
                    writes, cpu, note.isEmpty() ? "" : "; ", qPrintable(note));
        return ms;
    }

private:
    const char* m_what;
    double m_goalMs;
    QElapsedTimer m_all, m_phase;
    QList<QPair<QString, double>> m_phases;
    long long m_writes = 0, m_statements = 0, m_prepares = 0;
    double m_cpu = 0;
};

// The engine's plan of a statement ("?" parameters allowed), or the reason it could not be had.
inline QString planOf(const QString& sql)
{
    fbnative::Transaction tx(TMVarsSql::Connection(), fbnative::Transaction::Isolation::Snapshot);
    isc_db_handle db = tx.attachment();
    isc_tr_handle tr = tx.handle();
    ISC_STATUS_ARRAY st = {};
    isc_stmt_handle h = 0;
    if (isc_dsql_allocate_statement(st, &db, &h))
        return QStringLiteral("(no statement handle)");
    const QByteArray text = sql.toUtf8();
    QString plan;
    if (isc_dsql_prepare(st, &tr, &h, 0, text.constData(), 3, nullptr)) {
        plan = QStringLiteral("(does not prepare)");
    } else {
        const char item = isc_info_sql_get_plan;
        QByteArray buf(32768, 0);
        if (!isc_dsql_sql_info(st, &h, 1, &item, short(buf.size()), buf.data()) && buf[0] == isc_info_sql_get_plan) {
            const int len = int(isc_vax_integer(buf.constData() + 1, 2));
            plan = QString::fromUtf8(buf.constData() + 3, len).simplified();
        }
    }
    isc_dsql_free_statement(st, &h, DSQL_drop);
    tx.rollback();
    return plan;
}

// The plans of the statements a step prepared (recordPreparedTexts), each distinct read once.
inline void printPlans(const std::vector<std::string>& texts)
{
    QStringList seen;
    for (const std::string& t : texts) {
        const QString sql = QString::fromStdString(t).simplified();
        if (seen.contains(sql) || !sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            continue;
        seen << sql;
        std::printf("    read: %s\n      plan: %s\n", qPrintable(sql.left(400)), qPrintable(planOf(sql)));
    }
}

// The machine's load averages (1, 5, 15 minutes) as the kernel gives them.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

// The figures: the median of each step's runs against its goal, printed together at the end.
struct Figure {
    QString what;
    double goalMs = 0;
    double ms = -1;  // -1: not measured
    QString note;
    double cpuMs = 0;
};
inline QList<Figure> g_figures;

// Runs a step `runs` times (each printing its profile; the step returns its ms, < 0 when it
// failed) and keeps the median as the figure of `what`, with the median of its page writes.
inline void repeated(const QString& what, double goalMs, int runs, const std::function<double()>& step)
{
    std::vector<double> ms, cpu, writes;
    for (int i = 0; i < runs; ++i) {
        const double t = step();
        if (t < 0) {
            g_figures.append({what, goalMs, -1, QStringLiteral("FAILED"), 0});
            return;
        }
        ms.push_back(t);
        cpu.push_back(g_lastCpuMs);
        writes.push_back(double(g_lastPageWrites));
    }
    g_figures.append({what, goalMs, median(ms),
                      QStringLiteral("median of %1, %2 page writes").arg(runs).arg(median(writes), 0, 'f', 0),
                      median(cpu)});
}

inline void notMeasured(const QString& what, double goalMs, const char* why)
{
    g_figures.append({what, goalMs, -1, QString::fromUtf8(why), 0});
}

inline void printFigures(const char* title, int width)
{
    std::printf("\n=== %s (median of the runs: wall time, and the process's CPU time, which a shared machine "
                "disturbs less) ===\n",
                title);
    for (const Figure& f : g_figures)
        std::printf("  %-*s %9s  CPU %9s   goal < %5.0f ms  %s  (%s)\n", width, qPrintable(f.what),
                    f.ms < 0 ? "-" : qPrintable(QStringLiteral("%1 ms").arg(f.ms, 0, 'f', 1)),
                    f.ms < 0 ? "-" : qPrintable(QStringLiteral("%1 ms").arg(f.cpuMs, 0, 'f', 0)), f.goalMs,
                    f.ms < 0 ? "NOT MEASURED" : (f.ms < f.goalMs ? "met" : "MISSED"), qPrintable(f.note));
}

}  // namespace stockbench
