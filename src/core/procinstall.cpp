#include "core/procinstall.h"

#include <QFile>
#include <QRegularExpression>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"

namespace procinstall {

namespace {

const QString kProcs = QStringLiteral(":/core/schema/procs/");
const QString kBase = QStringLiteral(":/core/schema/base/");

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString dir(Dialect d) { return d == Dialect::MsSql ? QStringLiteral("ms") : QStringLiteral("fb"); }

struct Lists {
    QList<Entry> entries;
    QList<Dependant> dependants;
    QStringList errors;
};

const QStringList kSteps = {QStringLiteral("CreateProceduresFB"), QStringLiteral("CreateAuditorProceduresFB"),
                            QStringLiteral("CreateMoreProceduresFB"), QStringLiteral("CreateOutMemoProceduresFB"),
                            QStringLiteral("CreateProceduresMS")};
const QStringList kGroups = {QStringLiteral("all"), QStringLiteral("medicine"), QStringLiteral("repair"),
                             QStringLiteral("repaircar")};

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

const Lists& lists()
{
    static const Lists l = [] {
        Lists r;
        for (const QString& line : lines(readText(kProcs + QStringLiteral("install.txt.res")))) {
            const QStringList w = line.split(QLatin1Char(' '));
            if (w.size() < 4 || (w[1] != QLatin1String("fb") && w[1] != QLatin1String("ms"))
                || !kGroups.contains(w[2])) {
                r.errors << QStringLiteral("bad line: ") + line;
                continue;
            }
            const Dialect d = w[1] == QLatin1String("ms") ? Dialect::MsSql : Dialect::Firebird;
            if (w[0] == QLatin1String("dependant")) {
                if (w.size() != 5) {
                    r.errors << QStringLiteral("bad dependant: ") + line;
                    continue;
                }
                r.dependants << Dependant{d, w[2], w[3], w[4]};
                continue;
            }
            if (!kSteps.contains(w[0])) {
                r.errors << QStringLiteral("unknown step: ") + line;
                continue;
            }
            Entry e;
            e.step = w[0];
            e.dialect = d;
            e.editions = w[2];
            e.name = w[3];
            for (const QString& opt : w.mid(4)) {
                if (opt == QLatin1String("drop"))
                    e.dropOnly = true;
                else if (opt.startsWith(QLatin1String("pending=")))
                    e.pending = opt.mid(8);
                else if (opt.startsWith(QLatin1String("needs=")))
                    e.needs = opt.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
                else
                    r.errors << QStringLiteral("unknown option: ") + line;
            }
            if ((d == Dialect::MsSql) != (e.step == QLatin1String("CreateProceduresMS")))
                r.errors << QStringLiteral("step and dialect differ: ") + line;
            if (!e.dropOnly && e.pending.isEmpty() && procedureText(d, e.name).isEmpty())
                r.errors << QStringLiteral("no text for: ") + line;
            r.entries << e;
        }
        return r;
    }();
    return l;
}

struct BaseEntry {
    Dialect dialect;
    QString name;
    QStringList needs;
};

const QList<BaseEntry>& baseEntries()
{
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

QString missingTable(const QStringList& needs)
{
    for (const QString& t : needs)
        if (!schema::hasTable(t))
            return t;
    return {};
}

QString currentEdition()
{
    return (Setup.ExeName.isEmpty() ? TMVars::GetExeBaseName() : Setup.ExeName).toLower();
}

bool procedureExists(const QString& name)
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$SYSTEM_FLAG = 0 and "
                                      "RDB$PROCEDURE_NAME='")
                           + name.toUpper() + QLatin1Char('\''),
                       v);
    return v.toInt() > 0;
}

QStringList g_skipped;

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

QString procedureText(Dialect d, const QString& name)
{
    return readText(kProcs + dir(d) + QLatin1Char('/') + name + QStringLiteral(".sql")).trimmed();
}

QString waitsFor(const Entry& e)
{
    if (!e.pending.isEmpty())
        return QStringLiteral("pending ") + e.pending;
    const QString t = missingTable(e.needs);
    if (!t.isEmpty())
        return QStringLiteral("waits for table ") + t;
    return {};
}

QStringList baseNames(Dialect d, bool withWaiting)
{
    QStringList out;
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

// A database made before a base object joined the list gets the object now; present ones are
// left as they are.
bool ensureBaseObjects()
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                                      "RDB$RELATION_NAME='SNOLOCK'"),
                       v);
    if (v.toInt() == 0) {
        for (const QString& st : schema::createTable(Dialect::Firebird, QStringLiteral("sNoLock")))
            if (!MVars->ExecSqlTran(st))
                return false;
    }
    for (const QString& name : baseNames(Dialect::Firebird)) {
        const QString text = readText(kBase + QStringLiteral("fb/") + name + QStringLiteral(".sql")).trimmed();
        const bool exception = text.startsWith(QLatin1String("CREATE EXCEPTION"), Qt::CaseInsensitive);
        MVars->GetSqlValue(exception ? QStringLiteral("select count(*) from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME='")
                                           + name.toUpper() + QLatin1Char('\'')
                                     : QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME='")
                                           + name.toUpper() + QLatin1Char('\''),
                           v);
        if (v.toInt() == 0 && !MVars->ExecSql(text))
            return false;
    }
    return true;
}

} // namespace

bool runFbStep(const QString& step)
{
    g_skipped.clear();
    const QString edition = currentEdition();
    if (step == QLatin1String("CreateProceduresFB") && !ensureBaseObjects())
        return false;
    for (const Entry& e : entries()) {
        if (e.step != step || e.dialect != Dialect::Firebird || !editionIn(e.editions, edition))
            continue;
        const QString why = waitsFor(e);
        if (!why.isEmpty()) {
            g_skipped << e.name + QStringLiteral(" (") + why + QLatin1Char(')');
            continue;
        }
        if (DBVar)
            DBVar->StepLoginProgress(1);
        if (procedureExists(e.name)) {
            // Firebird refuses to drop a procedure that another one calls.
            for (const Dependant& dep : dependants()) {
                if (dep.dialect != Dialect::Firebird || dep.name.compare(e.name, Qt::CaseInsensitive) != 0
                    || !editionIn(dep.editions, edition) || !procedureExists(dep.dependant))
                    continue;
                if (!MVars->ExecSqlTran(QStringLiteral("DROP PROCEDURE ") + dep.dependant))
                    return false;
            }
            if (!MVars->ExecSqlTran(QStringLiteral("DROP PROCEDURE ") + e.name))
                return false;
        }
        if (!MVars->ExecScript(procedureText(Dialect::Firebird, e.name)))
            return false;
    }
    return true;
}

QStringList msStepStatements(const QString& edition)
{
    g_skipped.clear();
    QStringList out;
    // The numbering procedures lock a row of this table; an older database gets it here.
    const QStringList lockTable = schema::createTable(Dialect::MsSql, QStringLiteral("sNoLock"));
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
            if (e.dialect != Dialect::MsSql || e.editions != group)
                continue;
            if (e.dropOnly) {
                drops += msDropClause(e.name);
                continue;
            }
            const QString why = waitsFor(e);
            if (!why.isEmpty()) {
                g_skipped << e.name + QStringLiteral(" (") + why + QLatin1Char(')');
                continue;
            }
            creates << procedureText(Dialect::MsSql, e.name);
        }
        if (!drops.isEmpty())
            out << drops;
        out << creates;
    }
    return out;
}

bool runMsStep()
{
    for (const QString& s : msStepStatements(currentEdition())) {
        if (DBVar)
            DBVar->StepLoginProgress(1);
        if (!MVars->ExecSql(s))
            return false;
    }
    return true;
}

} // namespace procinstall
