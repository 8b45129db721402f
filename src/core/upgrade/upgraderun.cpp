/*
 * Connects the upgrade steps to the running program. Each step or single statement gets a new
 * Runner with a context taken from the current settings, and a failure is copied to a shared
 * record that outlives the Runner. CreateBaseSchema works apart from this: it fills a database
 * through the connection it is given and reports errors through its own parameter.
 */
#include "core/upgrade/upgraderun.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "core/globals.h"
#include "core/procinstall.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"

namespace upgrade {

namespace {
// Success does not reset this, so a failure stays readable until clearFailure or the next failure
// replaces it.
Failure g_failure;
}

const Failure& lastFailure() { return g_failure; }
void clearFailure() { g_failure = {}; }
void setFailure(const Failure& f) { g_failure = f; }

Context currentContext()
{
    Context c;
    c.dialect = Setup.isFirebird() ? Dialect::Firebird : Dialect::MsSql;
    c.edition = Setup.ExeName.isEmpty() ? TMVarsFiles::GetExeBaseName().toLower() : Setup.ExeName.toLower();
    // An unset EditionNo is a zero character, which becomes '0' here.
    c.editionNo = SysPara.EditionNo ? SysPara.EditionNo : '0';
    c.logDate = MVars && !TMVarsFormat::LogDate.isEmpty() ? TMVarsFormat::LogDate
                                                   : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The options the sales-header migration reads, as loaded at the start of the upgrade.
    const struct { const char* name; const QString& value; } options[] = {
        {"NeedAudit", SysPara.NeedAudit}, {"ViewTraffic", SysPara.ViewTraffic}, {"ViewChkMan", SysPara.ViewChkMan},
        {"ViewKeepMan", SysPara.ViewKeepMan}, {"ViewAccMan", SysPara.ViewAccMan}, {"ViewSeller", SysPara.ViewSeller},
        {"ViewHold", SysPara.ViewHold}, {"ProfitRidInvoice", SysPara.ProfitRidInvoice},
        {"ViewReceiveMan", SysPara.ViewReceiveMan}, {"ViewGetDays", SysPara.ViewGetDays},
    };
    // The test ignores surrounding spaces but not case: "Y " turns an option on, "y" does not.
    for (const auto& o : options)
        if (o.value.trimmed() == QLatin1String("Y"))
            c.optionsOn << QLatin1String(o.name);
    return c;
}

bool runStep(const QString& step, const QList<Group>& groups)
{
    Runner r(currentContext());
    if (r.run(step, groups))
        return true;
    // Copied because the Runner and its own failure record end with this call.
    setFailure(r.failure());
    return false;
}

bool runStatement(const QString& step, const QString& group, const QString& statement)
{
    Runner r(currentContext());
    if (r.exec(step, group, statement))
        return true;
    setFailure(r.failure());
    return false;
}

namespace {

// Anything that does not begin with one of the three words counts as a definition, blank text
// included.
bool isData(const QString& s)
{
    const QString head = s.trimmed().left(7).toLower();
    return head.startsWith(QLatin1String("insert")) || head.startsWith(QLatin1String("update"))
        || head.startsWith(QLatin1String("delete"));
}

} // namespace

// Batches already committed stay when a later one fails, so false can leave a partly built schema.
bool CreateBaseSchema(QSqlDatabase db, Dialect d, const QString& edition, QString* error)
{
    // Consecutive definitions share one transaction, and so do consecutive rows: a commit per
    // statement costs a disk flush each on a new file, and rows need their table committed first.
    QStringList all = schema::baseSchema(d, edition.toLower());
    all << procinstall::baseStatements(d);  // numbering and master-data procedures
    int i = 0;
    while (i < all.size()) {
        // The first statement sets the batch's kind: create, create, insert, insert, create makes
        // three transactions.
        const bool data = isData(all.at(i));
        if (!db.transaction()) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
        {
            QSqlQuery q(db);
            for (; i < all.size() && isData(all.at(i)) == data; ++i) {
                const QString& s = all.at(i);
                if (s.trimmed().isEmpty())
                    continue;
                if (!q.exec(s)) {
                    if (error)
                        *error = s + QLatin1Char('\n') + q.lastError().text();
                    // The query is released before the rollback so that no active statement holds
                    // the transaction.
                    q.finish();
                    db.rollback();
                    return false;
                }
                q.finish();
            }
        }
        if (!db.commit()) {
            if (error)
                *error = db.lastError().text();
            db.rollback();
            return false;
        }
    }
    return true;
}

} // namespace upgrade
