#include "core/savescope.h"

#include "core/dbtransaction.h"
#include "core/saverun.h"
#include "core/setup.h"
#include "core/tmvars_sql.h"

namespace {

// What the body of the running scope met: the failure that ended a run, the last number.
struct ScopeRun {
    bool failed = false;
    QString statement;
    QString error;
    QString hint;
    QString no;
};

ScopeRun* g_running = nullptr;  // the program saves on one thread

}  // namespace

bool SaveScope::active() { return g_running != nullptr; }

bool SaveScope::keepFailure(const QString& statement, const QString& error, const QString& hint)
{
    if (!g_running)
        return false;
    if (!g_running->failed) {
        g_running->failed = true;
        g_running->statement = statement;
        g_running->error = error;
        g_running->hint = hint;
    }
    return true;
}

void SaveScope::noteNumber(const QString& no)
{
    if (g_running)
        g_running->no = no;
}

SaveOutcome SaveScope::run(const std::function<bool()>& body)
{
    SaveOutcome out;
    if (g_running) {
        // A scope inside a scope is part of the outer save.
        out.attempts = 1;
        out.ok = body() && !g_running->failed;
        out.no = g_running->no;
        return out;
    }
    ScopeRun run;
    g_running = &run;
    const SaveRun r = runSave(TMVarsSql::Connection(), Setup.isFirebird(), [&](DbTransaction&, QString& err) {
        run = ScopeRun{};
        const bool ok = body();
        if (run.failed) {
            err = run.error;
            return SaveStep::Failed;
        }
        return ok ? SaveStep::Done : SaveStep::Refused;
    });
    g_running = nullptr;
    out.attempts = r.attempts;
    if (r.ok) {
        out.ok = true;
        out.no = run.no;
        return out;
    }
    if (!r.refused) {
        // The statement that ended the save, or the commit that failed.
        const QString hint = r.conflict ? saveConflictText(r.attempts) : run.hint;
        TMVarsSql::LogSqlError(run.failed ? run.statement : QString(),
                               QStringLiteral("  ") + r.err + (hint.isEmpty() ? QString() : QStringLiteral("\r\n") + hint));
    }
    return out;
}
