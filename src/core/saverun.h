#pragma once
// A save lands whole or not at all: its body runs in one transaction of its own and is committed.
//
// On Firebird two workstations saving documents of one kind and unit meet at the numbering lock
// (sNoLock, taken before the largest number is read): the second waits until the first commits and
// then gets an update conflict, because its transaction began before that commit (Qt's Firebird
// driver begins every transaction as a snapshot that waits on locks, so re-running the statement
// alone would meet the same conflict). Such a save is rolled back and run again whole, in a new
// transaction that sees the other save. The lock thus
// queues the saves; only a save still meeting other saves after kSaveConflictBudgetMs gives up.

#include <QSqlDatabase>
#include <QString>
#include <functional>

class DbTransaction;

// What one run of a save's body came to.
enum class SaveStep {
    Done,     // every statement ran: commit
    Failed,   // a statement failed, its text in the error: roll back (and maybe run again)
    Refused,  // the body refused the save, rolled back and reported it itself
};

struct SaveRun {
    bool ok = false;
    QString err;
    int attempts = 0;
    bool conflict = false;  // still meeting other workstations' saves when the time ran out
    bool refused = false;
};

using SaveBody = std::function<SaveStep(DbTransaction& tx, QString& err)>;

// How long a save keeps running again after conflicts before it is reported as not saved.
constexpr int kSaveConflictBudgetMs = 10000;

// What the user reads when a save still met other workstations' saves after its attempts.
QString saveConflictText(int attempts);

// True for Firebird's answer to a save that met another transaction's change of the same row:
// an update conflict, a deadlock, a lock conflict, or the lock row made twice.
bool saveConflict(const QString& err);

// Runs body in a transaction of its own and commits. With retryConflicts a run that ends in a
// conflict is run again whole until it lands or budgetMs pass. Inside an open guard on the
// connection the body runs once in it, and the scope's owner decides.
SaveRun runSave(const QSqlDatabase& db, bool retryConflicts, const SaveBody& body,
                int budgetMs = kSaveConflictBudgetMs);
