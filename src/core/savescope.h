#pragma once
// Several calls saved as one: SaveScope::run(body) runs the body in one transaction; every
// executor the body calls (TMVars::ExecSaveBatch, ExecSqlTran, ExecSqlGetNo, ExecSql, ExecProc)
// joins it, and nothing of the body stays unless all of it ran. On Firebird, when the body meets
// another workstation's save of the same kind (the numbering lock), the whole body is rolled back
// and run again, until it lands or kSaveConflictBudgetMs pass; the body must therefore build what
// it saves from its own inputs each time it runs.
//
// Inside a scope the executors do not show their failures: the scope shows the one that ended the
// save (once, after the last attempt) and writes it to the SQL error log.
//
//   const SaveOutcome r = SaveScope::run([&] {
//       return MVars->ExecSaveBatch(header) && MVars->ExecSaveBatch(lines);
//   });
//   if (r.ok) showNumber(r.no);

#include <QString>
#include <functional>

struct SaveOutcome {
    bool ok = false;
    QString no;        // the last document number a statement of the save returned
    int attempts = 0;  // how many times the body ran
};

class SaveScope {
public:
    // The body returns false to give up: after a failing executor (the scope reports it) or after
    // showing its own reason (nothing more is shown).
    static SaveOutcome run(const std::function<bool()>& body);

    // True while a scope runs.
    static bool active();

    // For the executors. A failure inside a scope is kept for its report (true); outside one the
    // caller reports it (false). hint: the executor's line shown under the database's text.
    static bool keepFailure(const QString& statement, const QString& error, const QString& hint);
    // The number a statement of the save returned.
    static void noteNumber(const QString& no);
};
