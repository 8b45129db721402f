#include "core/viewinstall.h"

#include <QFile>

#include "core/globals.h"
#include "core/procinstall.h"
#include "core/tdbvar.h"
#include "core/tdm_f.h"
#include "core/tmvars.h"

namespace viewinstall {

namespace {

const QString kViews = QStringLiteral(":/core/schema/views/");

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

const QStringList kFbSteps = {QStringLiteral("CreateStockViewsFB"), QStringLiteral("CreateMoreViewsFB"),
                              QStringLiteral("CreateViewsFB")};
const QString kMsStep = QStringLiteral("CreateViewsMS");
const QStringList kGroups = {QStringLiteral("all"), QStringLiteral("medicine"), QStringLiteral("repair")};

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

struct Lists {
    QList<Entry> entries;
    QList<Dependant> dependants;
    QStringList errors;
};

const Lists& lists()
{
    static const Lists l = [] {
        Lists r;
        for (const QString& line : lines(readText(kViews + QStringLiteral("install.txt.res")))) {
            const QStringList w = line.split(QLatin1Char(' '));
            if (w.size() < 4 || (w[1] != QLatin1String("fb") && w[1] != QLatin1String("ms"))
                || !kGroups.contains(w[2])) {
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
            if (!kFbSteps.contains(w[0]) && w[0] != kMsStep) {
                r.errors << QStringLiteral("unknown step: ") + line;
                continue;
            }
            Entry e;
            e.step = w[0];
            e.dialect = d;
            e.editions = w[2];
            e.name = w[3];
            for (const QString& opt : w.mid(4)) {
                if (opt.startsWith(QLatin1String("pending=")))
                    e.pending = opt.mid(8);
                else if (opt.startsWith(QLatin1String("needs=")))
                    e.needs = opt.mid(6).split(QLatin1Char(','), Qt::SkipEmptyParts);
                else
                    r.errors << QStringLiteral("unknown option: ") + line;
            }
            if ((d == Dialect::MsSql) != (e.step == kMsStep))
                r.errors << QStringLiteral("step and dialect differ: ") + line;
            if (e.pending.isEmpty() && viewText(d, e.name).isEmpty())
                r.errors << QStringLiteral("no text for: ") + line;
            for (const Entry& other : r.entries)
                if (other.dialect == d && other.name.compare(e.name, Qt::CaseInsensitive) == 0)
                    r.errors << QStringLiteral("listed twice: ") + line;
            r.entries << e;
        }
        return r;
    }();
    return l;
}

QString currentEdition()
{
    return (Setup.ExeName.isEmpty() ? TMVars::GetExeBaseName() : Setup.ExeName).toLower();
}

// Firebird keeps unquoted names in upper case; the name is bound, not pasted.
bool viewExists(const QString& name)
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and "
                                      "RDB$RELATION_NAME = ?"),
                       {name.toUpper()}, v);
    return v.toInt() > 0;
}

QString msDropClause(const QString& name)
{
    return QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + name
           + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsView') = 1)") + QStringLiteral(" drop view [dbo].[") + name
           + QStringLiteral("]");
}

QStringList g_skipped;

// The entries of one step that a database of the edition gets now; the others are noted as skipped.
QList<Entry> stepEntries(Dialect d, const QString& step, const QString& edition, QStringList* skipped)
{
    QList<Entry> out;
    for (const Entry& e : entries()) {
        if (e.dialect != d || e.step != step || !procinstall::editionIn(e.editions, edition))
            continue;
        const QString why = waitsFor(e);
        if (!why.isEmpty()) {
            if (skipped)
                *skipped << e.name + QStringLiteral(" (") + why + QLatin1Char(')');
            continue;
        }
        out << e;
    }
    return out;
}

bool runFbStepInto(const QString& step)
{
    const QString edition = currentEdition();
    for (const Entry& e : stepEntries(Dialect::Firebird, step, edition, &g_skipped)) {
        if (DBVar)
            DBVar->StepLoginProgress(1);
        if (viewExists(e.name)) {
            for (const Dependant& dep : dependants()) {
                if (dep.dialect != Dialect::Firebird || dep.name.compare(e.name, Qt::CaseInsensitive) != 0
                    || !procinstall::editionIn(dep.editions, edition) || !viewExists(dep.dependant))
                    continue;
                if (!MVars->ExecSqlTran(QStringLiteral("DROP VIEW ") + dep.dependant))
                    return false;
            }
            if (!MVars->ExecSqlTran(QStringLiteral("DROP VIEW ") + e.name))
                return false;
        }
        if (!MVars->ExecSql(viewText(Dialect::Firebird, e.name)))
            return false;
    }
    return true;
}

} // namespace

const QList<Entry>& entries() { return lists().entries; }
const QList<Dependant>& dependants() { return lists().dependants; }
QStringList listErrors() { return lists().errors; }
QStringList lastSkipped() { return g_skipped; }

QString viewText(Dialect d, const QString& name)
{
    return readText(kViews + (d == Dialect::MsSql ? QStringLiteral("ms/") : QStringLiteral("fb/")) + name
                    + QStringLiteral(".sql"))
        .trimmed();
}

QString waitsFor(const Entry& e)
{
    if (!e.pending.isEmpty())
        return QStringLiteral("pending ") + e.pending;
    for (const QString& t : e.needs)
        if (!schema::hasTable(t))
            return QStringLiteral("waits for table ") + t;
    return {};
}

QStringList viewNames(Dialect d, const QString& edition)
{
    QStringList out;
    const QStringList steps = d == Dialect::MsSql ? QStringList{kMsStep} : kFbSteps;
    for (const QString& step : steps)
        for (const Entry& e : stepEntries(d, step, edition, nullptr))
            out << e.name;
    return out;
}

bool runFbStep(const QString& step)
{
    g_skipped.clear();
    return runFbStepInto(step);
}

bool runFb()
{
    g_skipped.clear();
    for (const QString& step : kFbSteps)
        if (!runFbStepInto(step))
            return false;
    return true;
}

QStringList msStepStatements(const QString& edition)
{
    g_skipped.clear();
    const QList<Entry> list = stepEntries(Dialect::MsSql, kMsStep, edition, &g_skipped);
    QString drops;
    QStringList creates;
    for (const Entry& e : list) {
        drops += msDropClause(e.name);
        creates << viewText(Dialect::MsSql, e.name);
    }
    QStringList out;
    if (!drops.isEmpty())
        out << drops;
    return out + creates;
}

bool runMs()
{
    for (const QString& s : msStepStatements(currentEdition())) {
        if (DBVar)
            DBVar->StepLoginProgress(1);
        if (!MVars->ExecSql(s))
            return false;
    }
    return true;
}

} // namespace viewinstall

// The two Firebird sub-steps of the view step, by the data module's names.
bool TDM_F::CreateStockViewsFB() { return viewinstall::runFbStep(QStringLiteral("CreateStockViewsFB")); }
bool TDM_F::CreateMoreViewsFB() { return viewinstall::runFbStep(QStringLiteral("CreateMoreViewsFB")); }
