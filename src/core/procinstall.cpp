/*
 * Lays the program's stored procedures and base objects into a Firebird or SQL Server database,
 * driven by two list files and one text file per object. For Firebird, runFbStep picks the entries
 * that fit the step and edition, first completes the base objects when the step is
 * CreateProceduresFB, and then sends the procedures itself. For SQL Server, msStepStatements only
 * builds the statements and runMsStep hands them on to be run. Both roads clear and refill the
 * shared list of skipped entries, so lastSkipped must be read before another step starts.
 */
#include "core/procinstall.h"

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/sqlsplit.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"

namespace procinstall {

namespace {

const QString kProcs = QStringLiteral(":/core/schema/procs/");
const QString kBase = QStringLiteral(":/core/schema/base/");

using installlist::lines;
using installlist::missingTable;
using installlist::readText;
using installlist::currentEdition;

// The folder name of a dialect, the same under the procedure and the base directory.
QString dir(Dialect d) { return d == Dialect::MsSql ? QStringLiteral("ms") : QStringLiteral("fb"); }

const QStringList kSteps = {QStringLiteral("CreateProceduresFB"), QStringLiteral("CreateAuditorProceduresFB"),
                            QStringLiteral("CreateMoreProceduresFB"), QStringLiteral("CreateOutMemoProceduresFB"),
                            QStringLiteral("CreateProceduresMS")};
const QStringList kGroups = {QStringLiteral("all"), QStringLiteral("medicine"), QStringLiteral("repair"),
                             QStringLiteral("repaircar")};

const installlist::Lists& lists()
{
    // Parsed once, on first use. The callback runs while this static is still being initialised,
    // so procedureText must not call lists() or anything that does.
    static const installlist::Lists l = installlist::parse(
        readText(kProcs + QStringLiteral("install.txt.res")),
        {kSteps, QStringLiteral("CreateProceduresMS"), kGroups, /*allowDrop*/ true, /*refuseTwice*/ false,
         [](Dialect d, const QString& name) { return procedureText(d, name); }});
    return l;
}

// One line of the base list. needs holds the tables that must be in the catalogue before the
// object can be laid.
struct BaseEntry {
    Dialect dialect;
    QString name;
    QStringList needs;
};

const QList<BaseEntry>& baseEntries()
{
    // A line reads like "fb NAME needs=A,B", which gives Firebird, NAME and the tables A and B.
    // Any first word other than "ms" counts as Firebird, other options are ignored, and the last
    // of several "needs=" wins.
    static const QList<BaseEntry> l = [] {
        QList<BaseEntry> r;
        for (const QString& line : lines(readText(kBase + QStringLiteral("objects.txt.res")))) {
            const QStringList w = line.split(QLatin1Char(' '));
            BaseEntry e{w[0] == QLatin1String("ms") ? Dialect::MsSql : Dialect::Firebird, w.value(1), {}};
            for (const QString& opt : w.mid(2))
                if (opt.startsWith(QLatin1String("needs=")))
                    e.needs = opt.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
            r << e;
        }
        return r;
    }();
    return l;
}

// Shared by both dialects. Merely building the SQL Server statements replaces its content too.
QStringList g_skipped;

// Moves the sequence forward by the gap only. With a largest key of 120 and the sequence at 100,
// Gap is 20 and gen_id advances it to 120. An empty table counts as 0, and a gap of zero or less
// changes nothing, so the sequence is never set back.
const QString kOrderSequenceCatchUp = QStringLiteral(
    "execute block as declare variable Top bigint; declare variable Gap bigint; begin "
    "select max(Order_ID) from aOutMemo into :Top; "
    "Gap = coalesce(Top, 0) - gen_id(G_AOUTMEMO_ORDER, 0); "
    "if (Gap > 0) then Gap = gen_id(G_AOUTMEMO_ORDER, Gap); end");

// Checks for the procedure before dropping it, so an absent one raises no error. The closing
// bracket ends the name, which lets several clauses be joined into one batch without a separator.
QString msDropClause(const QString& name)
{
    return QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + name
           + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsProcedure') = 1)") + QStringLiteral(" drop procedure [dbo].[")
           + name + QStringLiteral("]");
}

} // namespace

const QList<Entry>& entries() { return lists().entries; }
const QList<Dependant>& dependants() { return lists().dependants; }
QStringList listErrors() { return lists().errors; }

bool editionIn(const QString& group, const QString& edition) { return installlist::editionIn(group, edition); }

QString procedureText(Dialect d, const QString& name)
{
    return readText(kProcs + dir(d) + QLatin1Char('/') + name + QStringLiteral(".sql")).trimmed();
}

QString waitsFor(const Entry& e) { return installlist::waitReason(e); }

QStringList baseNames(Dialect d, bool withWaiting)
{
    QStringList out;
    // List order is kept, since a later object may build on an earlier one. An entry with a table
    // missing from the catalogue is left out unless withWaiting is set.
    for (const BaseEntry& e : baseEntries())
        if (e.dialect == d && (withWaiting || missingTable(e.needs).isEmpty()))
            out << e.name;
    return out;
}

QStringList baseStatements(Dialect d)
{
    QStringList out;
    for (const QString& name : baseNames(d))
        out << readText(kBase + dir(d) + QLatin1Char('/') + name + QStringLiteral(".sql")).trimmed();
    return out;
}

QStringList lastSkipped() { return g_skipped; }

namespace {

// The stored body of a Firebird procedure (the text after AS), empty when there is none.
QString storedBody(const QString& name)
{
    QString v;
    // Firebird stores unquoted names in upper case, so the name is raised before the lookup.
    TMVarsSql::GetSqlValue(QStringLiteral("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"),
                           {name.toUpper()}, v);
    return v;
}

// Our numbering procedure's text, as "CREATE OR ALTER": its callers stay, since the arguments do.
QString replacingText(const QString& text)
{
    QString t = text;
    const QLatin1String create("CREATE PROCEDURE");
    // A text that starts any other way, such as one already reading "CREATE OR ALTER", passes
    // unchanged.
    if (t.startsWith(create, Qt::CaseInsensitive))
        t.replace(0, create.size(), QStringLiteral("CREATE OR ALTER PROCEDURE"));
    return t;
}

// A database made before a base object joined the list gets the object now; present ones are
// left as they are, except the numbering procedures: one laid by an older build or brought with
// the installed database may read the largest number without the numbering lock (or by a slower
// road), so any whose body is not ours is replaced.
bool ensureBaseObjects(const QString& step)
{
    // What the database holds is read first, in one transaction (a read alone starts one each);
    // no object laid below changes what is read of another.
    struct Base {
        QString name;
        QString text;
        bool exists = false;
        QString body;  // a numbering procedure's stored body
    };
    QList<Base> bases;
    bool lockTable = false;
    {
        DbTransaction reads(TMVarsSql::Connection());
        lockTable = installlist::fbObjectExists(QStringLiteral("TABLE"), QStringLiteral("sNoLock"));
        for (const QString& name : baseNames(Dialect::Firebird)) {
            // Trimming matters here: the kind below is read from the first words of the text, and
            // leading blank lines would turn an exception or a sequence into a procedure.
            Base b{name, readText(kBase + QStringLiteral("fb/") + name + QStringLiteral(".sql")).trimmed()};
            const QString kind = b.text.startsWith(QLatin1String("CREATE EXCEPTION"), Qt::CaseInsensitive)  ? QStringLiteral("EXCEPTION")
                                 : b.text.startsWith(QLatin1String("CREATE SEQUENCE"), Qt::CaseInsensitive) ? QStringLiteral("SEQUENCE")
                                                                                                            : QStringLiteral("PROCEDURE");
            b.exists = installlist::fbObjectExists(kind, name);
            // Only numbering procedures that exist need their body read; the others are judged by
            // presence alone.
            if (b.exists && name.startsWith(QLatin1String("P_GETMAXNO_"), Qt::CaseInsensitive))
                b.body = storedBody(name);
            bases << b;
        }
        // The read transaction ends before the first object is created, so the changes below do
        // not run inside it.
        reads.commit();
    }
    // The lock table comes before the base objects, because Firebird resolves table names when it
    // compiles a procedure and the numbering procedures use this one.
    if (!lockTable) {
        for (const QString& st : schema::createTable(Dialect::Firebird, QStringLiteral("sNoLock")))
            if (!TMVarsSql::ExecSqlTran(st))
                return false;
    }
    for (const Base& b : bases) {
        const QString& name = b.name;
        const QString& text = b.text;
        if (!b.exists) {
            if (!TMVarsSql::ExecSql(text)) {
                upgrade::setFailure({step, name, text});
                return false;
            }
            continue;
        }
        if (!name.startsWith(QLatin1String("P_GETMAXNO_"), Qt::CaseInsensitive))
            continue;
        // The stored source begins after AS, so our text is cut behind the line holding only "AS";
        // the 4 covers that word and its two line breaks. Without such a line the whole text is
        // compared.
        const qsizetype as = text.indexOf(QLatin1String("\nAS\n"), 0, Qt::CaseInsensitive);
        // Runs of white space are folded on both sides, so a difference in indentation or line
        // ends alone does not cause a replacement.
        const QString ours = (as < 0 ? text : text.mid(as + 4)).simplified();
        if (b.body.simplified() == ours)
            continue;
        const QString replacing = replacingText(text);
        if (!TMVarsSql::ExecSql(replacing)) {
            upgrade::setFailure({step, name, replacing});
            return false;
        }
    }
    // Sales-out line keys come from their sequence: it stands past the largest key already used
    // (a database made before it, rows brought in by an import).
    if (installlist::fbObjectExists(QStringLiteral("SEQUENCE"), QStringLiteral("G_AOUTMEMO_ORDER"))
        && !TMVarsSql::ExecSql(kOrderSequenceCatchUp)) {
        upgrade::setFailure({step, QStringLiteral("G_AOUTMEMO_ORDER"), kOrderSequenceCatchUp});
        return false;
    }
    return true;
}

} // namespace

bool runFbStep(const QString& step)
{
    g_skipped.clear();
    const QString edition = currentEdition();
    // Base objects belong to this step alone and go in before its procedures, which may call them.
    // A failure there ends the step before any procedure is touched.
    if (step == QLatin1String("CreateProceduresFB") && !ensureBaseObjects(step))
        return false;
    QList<Entry> list;
    for (const Entry& e : entries()) {
        if (e.step != step || e.dialect != Dialect::Firebird || !editionIn(e.editions, edition))
            continue;
        // A waiting entry is left out before anything is dropped, so this step's own loop neither
        // drops nor creates it.
        const QString why = waitsFor(e);
        if (!why.isEmpty()) {
            g_skipped << e.name + QStringLiteral(" (") + why + QLatin1Char(')');
            continue;
        }
        list << e;
    }
    // A new database holds none of them: they are laid together.
    QList<installlist::NewObject> all;
    for (const Entry& e : list)
        all.append({e.name, sqlsplit::splitScript(procedureText(Dialect::Firebird, e.name))});
    // Success here finishes the whole step. Otherwise the loop below takes the entries one by one,
    // dropping each before creating it.
    if (installlist::createAbsentTogether(QStringLiteral("PROCEDURE"), all)) {
        // Advances the bar once per entry, as the loop below does, so both roads move it equally
        // far.
        for (qsizetype i = 0; i < list.size() && DBVar; ++i)
            TDBVarProgress::StepLoginProgress(1);
        return true;
    }
    for (const Entry& e : list) {
        if (DBVar)
            TDBVarProgress::StepLoginProgress(1);
        // Old copies go first, since the texts are sent as plain creates. dropFb gets the
        // dependants and the edition so that procedures relying on this one can be removed before
        // it.
        if (!installlist::dropFb(QStringLiteral("PROCEDURE"), e.name, dependants(), edition)) {
            upgrade::setFailure({step, e.name, QStringLiteral("DROP PROCEDURE ") + e.name});
            return false;
        }
        if (!TMVarsSql::ExecScript(procedureText(Dialect::Firebird, e.name))) {
            // The step, the object and the statement are recorded before leaving, so the caller of
            // the step can report what failed.
            upgrade::setFailure({step, e.name, procedureText(Dialect::Firebird, e.name)});
            return false;
        }
    }
    return true;
}

// Sends nothing itself; the order of the returned list is the order in which the statements must
// run.
QStringList msStepStatements(const QString& edition)
{
    g_skipped.clear();
    QStringList out;
    // The numbering procedures lock a row of this table; an older database gets it here.
    const QStringList lockTable = schema::createTable(Dialect::MsSql, QStringLiteral("sNoLock"));
    // The existence test travels inside the statement, so the list can be built without asking the
    // database.
    if (!lockTable.isEmpty())
        out << QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[sNoLock]') "
                              "and OBJECTPROPERTY(id, N'IsUserTable') = 1) ")
                   + lockTable.first();
    for (const QString& group : {QStringLiteral("all"), QStringLiteral("medicine"), QStringLiteral("repair")}) {
        if (!editionIn(group, edition))
            continue;
        QString drops;
        QStringList creates;
        for (const Entry& e : entries()) {
            // The group is compared by its exact word here. The edition was already tested for the
            // whole group above, and an entry therefore appears under one group only.
            if (e.dialect != Dialect::MsSql || e.editions != group)
                continue;
            // Drops are gathered whatever their place in the list and are not held back by
            // waitsFor, so a drop is sent even when the matching create is skipped.
            if (e.dropOnly) {
                drops += msDropClause(e.name);
                continue;
            }
            const QString why = waitsFor(e);
            if (!why.isEmpty()) {
                g_skipped << e.name + QStringLiteral(" (") + why + QLatin1Char(')');
                continue;
            }
            // SQL Server wants CREATE PROCEDURE to be the first statement of its batch, so each
            // text stays a separate item instead of being joined like the drops.
            creates << procedureText(Dialect::MsSql, e.name);
        }
        // The group's drops must precede its creates, or they would remove what was just laid.
        // Without drops no empty batch is sent.
        if (!drops.isEmpty())
            out << drops;
        out << creates;
    }
    return out;
}

bool runMsStep() { return installlist::runStatements(msStepStatements(currentEdition())); }

} // namespace procinstall
