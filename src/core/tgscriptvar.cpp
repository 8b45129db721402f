/*
 * Supplies the column and procedure steps of the schema upgrade by handing their groups to shared
 * runners; a false result stops the caller's chain.
 */
#include "core/tgscriptvar.h"

#include "core/globals.h"
#include "core/procinstall.h"
#include "core/tdbvar_progress.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"

bool TGScriptVar::UpgradeColumnsMS()
{
    // DBVar is null when the upgrade runs without the data module.
    if (DBVar)
        TDBVarProgress::StepLoginProgress(1);
    return upgrade::runStep(QStringLiteral("TGScriptVar.UpgradeColumnsMS"), upgrade::UpgradeColumnsMSGroups());
}

bool TGScriptVar::UpgradeColumnsFB()
{
    return upgrade::runStep(QStringLiteral("TGScriptVar.UpgradeColumnsFB"), upgrade::UpgradeColumnsFBGroups());
}

bool TGScriptVar::CreateProceduresMS() { return procinstall::runMsStep(); }
bool TGScriptVar::CreateMoreProceduresFB() { return procinstall::runFbStep(QStringLiteral("CreateMoreProceduresFB")); }
