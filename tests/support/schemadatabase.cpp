/*
 * Builds the full Firebird schema of an edition, base first and then the upgrade, and wraps that
 * build in the options a TestDatabase is made from.
 */
#include "support/schemadatabase.h"

#include "core/setup.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"

bool buildFullSchema(const QString& edition, QString& error)
{
    Setup.ExeName = edition;
    if (!upgrade::CreateBaseSchema(TMVarsSql::Connection(), schema::Dialect::Firebird, edition, &error))
        return false;
    if (!upgrade::UpgradeSchema()) {
        error = upgrade::lastFailure().text();
        // A failure thus carries a reason even when the upgrade recorded none.
        if (error.isEmpty())
            error = QStringLiteral("the upgrade failed");
        return false;
    }
    return true;
}

TestDatabase::Options schemaDatabaseOptions(const QString& edition)
{
    TestDatabase::Options o;
    o.kind = QStringLiteral("schema-") + edition;
    o.folder.edition = edition;
    o.everyProgram = true;
    // The edition is captured by value, since the build may run after this function returns.
    o.build = [edition](QString& error) { return buildFullSchema(edition, error); };
    return o;
}
