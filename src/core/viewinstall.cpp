/*
 * Installs the program's views from a parsed list and the per-dialect SQL texts held as resources.
 * Both back-ends pick their work through stepEntries, which filters by dialect, step and edition
 * and notes waiting entries in the shared g_skipped. Firebird runs its three steps in order, first
 * trying to create a step's views together, then falling back to dropping and creating them one at
 * a time, with the failing view recorded through upgrade::setFailure. SQL Server gets its whole
 * statement list built first, and runMs then sends it.
 */
#include "core/viewinstall.h"

#include "core/globals.h"
#include "core/tdbvar_progress.h"
#include "core/tdm_f.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"

namespace viewinstall {

namespace {

const QString kViews = QStringLiteral(":/core/schema/views/");

using installlist::currentEdition;
using installlist::readText;

// The order matters: runFb executes the steps in this sequence and viewNames reports the views in
// the same one.
const QStringList kFbSteps = {QStringLiteral("CreateStockViewsFB"), QStringLiteral("CreateMoreViewsFB"),
                              QStringLiteral("CreateViewsFB")};
const QString kMsStep = QStringLiteral("CreateViewsMS");
const QStringList kGroups = {QStringLiteral("all"), QStringLiteral("medicine"), QStringLiteral("repair")};

const installlist::Lists& lists()
{
    // Parsed once, at first use, and kept for the life of the process, so the references that
    // entries() and dependants() hand out stay valid.
    static const installlist::Lists l = installlist::parse(
        readText(kViews + QStringLiteral("install.txt.res")),
        {kFbSteps + QStringList{kMsStep}, kMsStep, kGroups, /*allowDrop*/ false, /*refuseTwice*/ true,
         [](Dialect d, const QString& name) { return viewText(d, name); }});
    return l;
}

QString msDropClause(const QString& name)
{
    return QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + name
           + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsView') = 1)") + QStringLiteral(" drop view [dbo].[") + name
           + QStringLiteral("]");
}

// Cleared by runFbStep, runFb and msStepStatements, so a call to any of them discards the previous
// list.
QStringList g_skipped;

// The entries of one step that a database of the edition gets now; the others are noted as skipped.
QList<Entry> stepEntries(Dialect d, const QString& step, const QString& edition, QStringList* skipped)
{
    QList<Entry> out;
    for (const Entry& e : entries()) {
        // An entry for another dialect, step or edition is passed over silently; only one that
        // belongs here but must wait counts as skipped.
        if (e.dialect != d || e.step != step || !installlist::editionIn(e.editions, edition))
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
    const QList<Entry> list = stepEntries(Dialect::Firebird, step, edition, &g_skipped);
    // A new database holds none of them: they are laid together.
    QList<installlist::NewObject> all;
    for (const Entry& e : list)
        all.append({e.name, {viewText(Dialect::Firebird, e.name)}});
    if (installlist::createAbsentTogether(QStringLiteral("VIEW"), all)) {
        // The views were created in one go, so the progress bar is advanced once per view here to
        // match the one-by-one path below.
        for (qsizetype i = 0; i < list.size() && DBVar; ++i)
            TDBVarProgress::StepLoginProgress(1);
        return true;
    }
    for (const Entry& e : list) {
        if (DBVar)
            TDBVarProgress::StepLoginProgress(1);
        // A failure stops the step at once; views handled earlier in the loop have already been
        // replaced.
        if (!installlist::dropFb(QStringLiteral("VIEW"), e.name, dependants(), edition)) {
            upgrade::setFailure({step, e.name, QStringLiteral("DROP VIEW ") + e.name});
            return false;
        }
        if (!TMVarsSql::ExecSql(viewText(Dialect::Firebird, e.name))) {
            upgrade::setFailure({step, e.name, viewText(Dialect::Firebird, e.name)});
            return false;
        }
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

QString waitsFor(const Entry& e) { return installlist::waitReason(e); }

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
    // Cleared once before the loop, not per step, so lastSkipped() covers all three steps.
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
        // The clauses are joined without a separator: one ends in a closing bracket and the next
        // begins with "if", which T-SQL reads as separate statements.
        drops += msDropClause(e.name);
        creates << viewText(Dialect::MsSql, e.name);
    }
    QStringList out;
    if (!drops.isEmpty())
        out << drops;
    // CREATE VIEW must be the first statement of its batch in SQL Server, so each view text stays
    // its own list item while the drops share one.
    return out + creates;
}

bool runMs() { return installlist::runStatements(msStepStatements(currentEdition())); }

} // namespace viewinstall

// The two Firebird sub-steps of the view step, by the data module's names.
bool TDM_F::CreateStockViewsFB() { return viewinstall::runFbStep(QStringLiteral("CreateStockViewsFB")); }
bool TDM_F::CreateMoreViewsFB() { return viewinstall::runFbStep(QStringLiteral("CreateMoreViewsFB")); }
