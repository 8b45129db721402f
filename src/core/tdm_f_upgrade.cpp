// The schema upgrade driver: the version stamp and the chain of steps on each back-end.

#include <QCursor>
#include <QGuiApplication>

#include "core/globals.h"
#include "core/msghost.h"
#include "core/password.h"
#include "core/setup.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_progress.h"
#include "core/tdm_f.h"
#include "core/tgscriptvar.h"
#include "core/tmvars.h"
#include "core/tzlvar.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "core/viewinstall.h"

namespace {

// Hourglass while the upgrade runs; restored on every way out.
class WaitCursor {
public:
    WaitCursor()
    {
        m_on = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_on = false;
};

// One step of a chain: its name and how it runs.
struct ChainStep {
    const char* name;
    bool (*run)();
};

bool runChain(const QList<ChainStep>& chain, int progressBetween)
{
    for (int i = 0; i < chain.size(); ++i) {
        if (!chain[i].run()) {
            // The view and procedure steps name the object that failed; the chain names the step.
            upgrade::Failure f = upgrade::lastFailure();
            if (!f.failed() || !f.step.contains(QLatin1Char('.'))) {
                f.step = QLatin1String(chain[i].name);
                upgrade::setFailure(f);
            }
            return false;
        }
        if (progressBetween && DBVar)
            TDBVarProgress::StepBusy(progressBetween);
    }
    return true;
}

// The step owners; the data module creates them, a tool or test that runs the upgrade without the
// data module gets local ones (they hold no state).
TZlVar& zl()
{
    static TZlVar local;
    return ZlVar ? *ZlVar : local;
}

TGScriptVar& gs()
{
    static TGScriptVar local;
    return GScriptVar ? *GScriptVar : local;
}

QList<ChainStep> chainFB()
{
    return {
        {"TDM_F.UpgradeTablesFB", [] { return upgrade::UpgradeTablesFB(); }},
        {"TDM_F.CreateViewsFB", [] { return upgrade::CreateViewsFB(); }},
        {"TZlVar.CreateProceduresFB", [] { return zl().CreateProceduresFB(); }},
        {"TZlVar.CreateAuditorProceduresFB", [] { return zl().CreateAuditorProceduresFB(); }},
        {"TGScriptVar.CreateMoreProceduresFB", [] { return gs().CreateMoreProceduresFB(); }},
        {"TZlVar.CreateOutMemoProceduresFB", [] { return zl().CreateOutMemoProceduresFB(); }},
    };
}

QList<ChainStep> chainMS()
{
    return {
        {"TDM_F.CreateTablesMS", [] { return upgrade::CreateTablesMS(); }},
        {"TDM_F.UpgradeTablesMS", [] { return upgrade::UpgradeTablesMS(); }},
        {"TDM_F.CreateViewsMS", [] { return upgrade::CreateViewsMS(); }},
        {"TGScriptVar.CreateProceduresMS", [] { return gs().CreateProceduresMS(); }},
    };
}

// Plain passwords this chain rewrote; their old text is cleared from the file once it ends.
int g_plainRewritten = 0;

// Operators who never log in again keep no readable password: every plain value is stored hashed.
bool hashPlainPasswords(const QString& step)
{
    int rewritten = 0;
    const bool ok = password::hashPlainPasswords(&rewritten);
    g_plainRewritten += rewritten;
    if (ok)
        return true;
    upgrade::setFailure({step, QStringLiteral("sOperator.Pwd"), QStringLiteral("update sOperator set Pwd=? where Operator_ID=?")});
    return false;
}

int storedVersion()
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID='DBStruct_ID'"), v);
    return TMVars::SafeStrToInt(v.trimmed());
}

} // namespace

namespace upgrade {

int StoredVersion() { return storedVersion(); }

bool UpgradeSchema()
{
    WaitCursor wait;
    TDBVarPara::LoadSysPara();
    TDBVarPara::LoadPosSettings();
    clearFailure();

    if (storedVersion() >= DBStructVersion) {
        // Plain passwords in a database at the current version (left by an older build, or typed
        // into the table) are hashed here too; a failure leaves them for the operator's next login.
        int rewritten = 0;
        password::hashPlainPasswords(&rewritten);
        if (rewritten > 0)
            password::forgetPlainText();
        return true;
    }

    g_plainRewritten = 0;
    if (!runChain(Setup.isFirebird() ? chainFB() : chainMS(), 0))
        return false;

    // The stamp goes in only now, after every step succeeded.
    const QString stamp = TDBVarPara::ParaUpsertSql(QStringLiteral("DBStruct_ID"), QString::number(DBStructVersion));
    const bool ok = runStatement(QStringLiteral("TDM_F.UpgradeSchema"), QStringLiteral("DBStruct_ID"), stamp);
    if (ok && g_plainRewritten > 0)
        password::forgetPlainText();
    TDBVarProgress::StepLoginProgress(1);
    // A database this start has just made has had no other computer on it.
    if (TDBVarProgress::LoginHintOn && !MVars->DatabaseCreated)
        MVars->ShowWarning(QStringLiteral("务必将所有使用本软件的其它电脑都升级到当前版本，否则会出现数据不一致的严重错误！"));
    return ok;
}

void UpgradeSchemaOnRequest()
{
    if (MVars->AskWarning(QStringLiteral("确实要升级数据库结构吗？")) != IDYES)
        return;
    WaitCursor wait;
    clearFailure();
    TDBVarProgress::StepBusy(20);
    bool ok;
    if (Setup.isFirebird()) {
        // Progress after the tables, after the views and after the four procedure steps.
        const QList<ChainStep> c = chainFB();
        ok = runChain(c.mid(0, 2), 20) && runChain(c.mid(2), 0);
        if (ok)
            TDBVarProgress::StepBusy(20);
    } else {
        const QList<ChainStep> c = chainMS();
        ok = runChain(c.mid(0, 3), 20) && c[3].run();
    }
    TDBVarProgress::EndBusy();
    if (!ok)
        return;  // the failing statement has been reported by the executor
    // The script connection of the original reopened here to see the new procedures; ours runs
    // scripts on the one connection, which sees them at once.
    MVars->ShowInfo(QStringLiteral("结构升级成功！"));
}

bool CreateTablesMS()
{
    return runStep(QStringLiteral("TDM_F.CreateTablesMS"), CreateTablesMSGroups());
}

bool UpgradeTablesMS()
{
    const QString step = QStringLiteral("TDM_F.UpgradeTablesMS");
    return runStep(step, UpgradeTablesMSGroupsBefore())
        && gs().UpgradeColumnsMS()
        && runStep(step, UpgradeTablesMSGroupsAfter())
        && hashPlainPasswords(step);
}

bool UpgradeTablesFB()
{
    if (!runStep(QStringLiteral("TDM_F.UpgradeTablesFB"), UpgradeTablesFBGroups()))
        return false;
    TDBVarProgress::StepLoginProgress(1);
    const bool ok = gs().UpgradeColumnsFB();
    TDBVarProgress::StepLoginProgress(1);
    return ok && hashPlainPasswords(QStringLiteral("TDM_F.UpgradeTablesFB"));
}

bool CreateViewsFB() { return viewinstall::runFb(); }
bool CreateViewsMS() { return viewinstall::runMs(); }

} // namespace upgrade

bool TDM_F::UpgradeSchema() { return upgrade::UpgradeSchema(); }
void TDM_F::UpgradeSchemaOnRequest() { upgrade::UpgradeSchemaOnRequest(); }
bool TDM_F::CreateTablesMS() { return upgrade::CreateTablesMS(); }
bool TDM_F::UpgradeTablesMS() { return upgrade::UpgradeTablesMS(); }
bool TDM_F::CreateViewsMS() { return upgrade::CreateViewsMS(); }
bool TDM_F::UpgradeTablesFB() { return upgrade::UpgradeTablesFB(); }
bool TDM_F::CreateViewsFB() { return upgrade::CreateViewsFB(); }
