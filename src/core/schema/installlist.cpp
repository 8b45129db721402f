/*
 * Reads a text list of database objects into entries checked against a grammar, tells which
 * editions an entry is for and what it still waits for, and drops or creates objects in the
 * database. Parsing gathers its complaints beside the entries instead of stopping, so the caller
 * has to look at both. The drops and the plain statement runs go through the program's executors,
 * while the all-or-nothing creation opens and ends a transaction of its own.
 */
#include "core/schema/installlist.h"

#include <QFile>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"

namespace installlist {

QString readText(const QString& path)
{
    // A file that cannot be opened gives the same empty text as an empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Cuts each line at "#" and squeezes its white space to single blanks, which lets parse split at
// one blank: "a   b # c" becomes "a b". The carriage return of a Windows line end goes the same
// way.
QStringList lines(const QString& text)
{
    QStringList out;
    for (QString l : text.split(QLatin1Char('\n'))) {
        const int hash = l.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            l.truncate(hash);
        l = l.simplified();
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

Lists parse(const QString& text, const Grammar& g)
{
    Lists r;
    for (const QString& line : lines(text)) {
        const QStringList w = line.split(QLatin1Char(' '));
        // The first four words are step, dialect, edition group and name; a line that fails here
        // gives no entry.
        if (w.size() < 4 || (w[1] != QLatin1String("fb") && w[1] != QLatin1String("ms")) || !g.groups.contains(w[2])) {
            r.errors << QStringLiteral("bad line: ") + line;
            continue;
        }
        const Dialect d = w[1] == QLatin1String("ms") ? Dialect::MsSql : Dialect::Firebird;
        if (w[0] == QLatin1String("dependant")) {
            if (w.size() != 5)
                r.errors << QStringLiteral("bad dependant: ") + line;
            else
                r.dependants << Dependant{d, w[2], w[3], w[4]};
            continue;
        }
        if (!g.steps.contains(w[0])) {
            r.errors << QStringLiteral("unknown step: ") + line;
            continue;
        }
        Entry e;
        e.step = w[0];
        e.dialect = d;
        e.editions = w[2];
        e.name = w[3];
        // Words after the name are options in any order; "needs=A,,B" gives the tables A and B.
        for (const QString& opt : w.mid(4)) {
            if (g.allowDrop && opt == QLatin1String("drop"))
                e.dropOnly = true;
            else if (opt.startsWith(QLatin1String("pending=")))
                e.pending = opt.mid(8);
            else if (opt.startsWith(QLatin1String("needs=")))
                e.needs = opt.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
            else
                r.errors << QStringLiteral("unknown option: ") + line;
        }
        // Holds both ways: the grammar's msStep is for "ms" lines only, and an "ms" line may have
        // no other step.
        if ((d == Dialect::MsSql) != (e.step == g.msStep))
            r.errors << QStringLiteral("step and dialect differ: ") + line;
        // Only an entry that is to be laid now needs a text; without a textOf function each such
        // entry is an error.
        if (!e.dropOnly && e.pending.isEmpty() && (!g.textOf || g.textOf(d, e.name).isEmpty()))
            r.errors << QStringLiteral("no text for: ") + line;
        // Looks at the entries before this one, which is appended afterwards and so never meets
        // itself. The same name may stand once for each dialect.
        if (g.refuseTwice)
            for (const Entry& other : r.entries)
                if (other.dialect == d && other.name.compare(e.name, Qt::CaseInsensitive) == 0)
                    r.errors << QStringLiteral("listed twice: ") + line;
        // The entry is kept even when errors were noted for it.
        r.entries << e;
    }
    return r;
}

QString missingTable(const QStringList& needs)
{
    for (const QString& t : needs)
        if (!schema::hasTable(t))
            return t;
    return {};
}

QString waitReason(const Entry& e)
{
    // A pending mark outranks missing tables, and of those only the first in list order is named.
    if (!e.pending.isEmpty())
        return QStringLiteral("pending ") + e.pending;
    const QString t = missingTable(e.needs);
    if (!t.isEmpty())
        return QStringLiteral("waits for table ") + t;
    return {};
}

QString currentEdition()
{
    return (Setup.ExeName.isEmpty() ? TMVarsFiles::GetExeBaseName() : Setup.ExeName).toLower();
}

// A group unknown here matches no edition, so a group added to a grammar needs its branch here as
// well.
bool editionIn(const QString& group, const QString& edition)
{
    const QString e = edition.trimmed().toLower();
    if (group == QLatin1String("all"))
        return true;
    if (group == QLatin1String("medicine"))
        return e == QLatin1String("sorvane") || e == QLatin1String("pradomi") || e == QLatin1String("quintex");
    if (group == QLatin1String("repair"))
        return e == QLatin1String("keltrix");
    if (group == QLatin1String("repaircar"))
        return e == QLatin1String("keltrix") || e == QLatin1String("zomaru");
    return false;
}

bool fbObjectExists(const QString& kind, const QString& name)
{
    QString sql;
    if (kind == QLatin1String("PROCEDURE"))
        sql = QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$SYSTEM_FLAG = 0 and RDB$PROCEDURE_NAME = ?");
    else if (kind == QLatin1String("EXCEPTION"))
        sql = QStringLiteral("select count(*) from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = ?");
    else if (kind == QLatin1String("SEQUENCE"))
        sql = QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = ?");
    else  // tables and views share the relations
        sql = QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and RDB$RELATION_NAME = ?");
    QString v;
    // Firebird stores unquoted names in upper case, and the drop statements below leave names
    // unquoted.
    TMVarsSql::GetSqlValue(sql, {name.toUpper()}, v);
    return v.toInt() > 0;
}

// An absent object counts as dropped, so the call can be repeated. Dependants go first, because
// Firebird refuses to drop an object that others still use. They are looked up and dropped as the
// same kind as the object, and their own dependants are not followed.
bool dropFb(const QString& kind, const QString& name, const QList<Dependant>& dependants, const QString& edition)
{
    const auto exists = [&kind](const QString& n) { return fbObjectExists(kind, n); };
    if (!exists(name))
        return true;
    const QString drop = QStringLiteral("DROP ") + kind + QLatin1Char(' ');
    for (const Dependant& dep : dependants) {
        if (dep.dialect != Dialect::Firebird || dep.name.compare(name, Qt::CaseInsensitive) != 0
            || !editionIn(dep.editions, edition) || !exists(dep.dependant))
            continue;
        if (!TMVarsSql::ExecSqlTran(drop + dep.dependant))
            return false;
    }
    return TMVarsSql::ExecSqlTran(drop + name);
}

// Stops at the first failing statement and does not itself undo the earlier ones.
bool runStatements(const QStringList& statements)
{
    for (const QString& s : statements) {
        if (DBVar)
            TDBVarProgress::StepLoginProgress(1);
        if (!TMVarsSql::ExecSql(s))
            return false;
    }
    return true;
}

// Lays the whole list or nothing. False also covers the cases where it did not try: an empty list,
// another back-end, a running save, or one object already there.
bool createAbsentTogether(const QString& kind, const QList<NewObject>& objects)
{
    if (objects.isEmpty() || SaveScope::active() || !Setup.isFirebird())
        return false;
    QSqlDatabase db = TMVarsSql::Connection();
    // It commits and rolls back by itself, so it must not start inside a transaction that someone
    // else owns.
    if (DbTransaction::active(db))
        return false;
    // The tests read in the transaction that lays the objects: one transaction, not one per test.
    DbTransaction tx(db);
    if (!tx.isOpen())
        return false;
    for (const NewObject& o : objects)
        if (fbObjectExists(kind, o.name))
            return false;
    bool ok = true;
    {
        // The query lives in this inner block so that it is gone before the commit or rollback.
        QSqlQuery q(db);
        for (const NewObject& o : objects) {
            for (const QString& st : o.statements) {
                // Run on the query directly, so a failure here is only returned as false, without
                // its error text.
                ok = q.exec(st);
                q.finish();
                if (!ok)
                    break;
            }
            if (!ok)
                break;
        }
    }
    if (ok && tx.commit())
        return true;
    tx.rollback();
    return false;
}

} // namespace installlist
