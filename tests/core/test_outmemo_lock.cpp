// The sales-out procedures that write lots take the unit's numbering lock first; a database whose
// procedures were laid without it gets them again from the upgrade.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/procinstall.h"
#include "core/upgrade/upgraderun.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

const char* const kProcs[] = {"P_AOUTMEMO_I", "P_AOUTMEMO_E", "P_aOutMemo_D"};

// Named apart from ddl_fixture.h's ddl, which a unity batch may put beside it.
bool plainDdl(TestDatabase& db, const QString& sql)
{
    DbTransaction tx(db.db());
    QSqlQuery q(db.db());
    return q.exec(sql) && tx.commit();
}

// The procedure as an older build laid it: the same text without the lock.
QString withoutLock(const QString& name)
{
    QStringList kept;
    for (const QString& line : procinstall::procedureText(schema::Dialect::Firebird, name).split(QLatin1Char('\n')))
        if (!line.contains(QLatin1String("P_NOLOCK")))
            kept << line;
    return kept.join(QLatin1Char('\n')).replace(QLatin1String("CREATE PROCEDURE"), QLatin1String("CREATE OR ALTER PROCEDURE"));
}

long long locking(TestDatabase& db, const QString& name)
{
    return db.number(QStringLiteral("select count(*) from RDB$PROCEDURES where upper(RDB$PROCEDURE_NAME) = upper('") + name
                     + QStringLiteral("') and RDB$PROCEDURE_SOURCE containing 'P_NOLOCK(:COMUNIT_ID, ''OUT'')'"));
}

}  // namespace

TEST(OutMemoLock, OlderSalesOutProceduresAreReplacedByTheUpgrade)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    for (const char* p : kProcs) {
        const QString name = QLatin1String(p);
        EXPECT_EQ(locking(db, name), 1) << p;
        ASSERT_TRUE(plainDdl(db, withoutLock(name))) << p;
        ASSERT_EQ(locking(db, name), 0) << p;
    }
    ASSERT_TRUE(plainDdl(db, QStringLiteral("update sPaEx set Para_Name = '343' where Para_ID = 'DBStruct_ID'")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
    for (const char* p : kProcs)
        EXPECT_EQ(locking(db, QLatin1String(p)), 1) << p;
}

}  // namespace PRADOMI_TEST_FILE
