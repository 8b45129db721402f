// The sales-out procedures take their line keys from the sequence (no lock for a line added to a
// saved document), and a delete the unit's numbering lock; a database whose procedures were laid
// before gets them again from the upgrade, and its sequence set past the largest line key it holds.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/procinstall.h"
#include "core/upgrade/upgraderun.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Each procedure, what marks the current text, and what an older build had in its place.
struct Marked {
    const char* name;
    const char* mark;
    const char* older;
};
const Marked kProcs[] = {
    {"P_AOUTMEMO_I", "NEXT VALUE FOR G_AOUTMEMO_ORDER", "0"},
    {"P_AOUTMEMO_E", "NEXT VALUE FOR G_AOUTMEMO_ORDER", "0"},
    {"P_aOutMemo_D", "EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'OUT');", ""},
};

// Named apart from ddl_fixture.h's ddl, which a unity batch may put beside it.
bool plainDdl(TestDatabase& db, const QString& sql)
{
    DbTransaction tx(db.db());
    QSqlQuery q(db.db());
    return q.exec(sql) && tx.commit();
}

// The procedure as an older build laid it.
QString older(const Marked& p)
{
    return procinstall::procedureText(schema::Dialect::Firebird, QLatin1String(p.name))
        .replace(QLatin1String(p.mark), QLatin1String(p.older))
        .replace(QLatin1String("CREATE PROCEDURE"), QLatin1String("CREATE OR ALTER PROCEDURE"));
}

long long current(TestDatabase& db, const Marked& p)
{
    return db.number(QStringLiteral("select count(*) from RDB$PROCEDURES where upper(RDB$PROCEDURE_NAME) = upper('")
                     + QLatin1String(p.name) + QStringLiteral("') and RDB$PROCEDURE_SOURCE containing '")
                     + QString::fromLatin1(p.mark).replace(QLatin1String("'"), QLatin1String("''")) + QStringLiteral("'"));
}

}  // namespace

TEST(OutMemoLock, OlderSalesOutProceduresAreReplacedByTheUpgrade)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    for (const Marked& p : kProcs) {
        EXPECT_EQ(current(db, p), 1) << p.name;
        ASSERT_TRUE(plainDdl(db, older(p))) << p.name;
        ASSERT_EQ(current(db, p), 0) << p.name;
    }
    // Line keys an older build numbered by the largest + 1, and a database without the sequence.
    ASSERT_TRUE(plainDdl(db, QStringLiteral("insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo) values ('01', 'XS1', 517, 1)")));
    ASSERT_TRUE(plainDdl(db, QStringLiteral("drop sequence G_AOUTMEMO_ORDER")));
    ASSERT_TRUE(plainDdl(db, QStringLiteral("update sPaEx set Para_Name = '344' where Para_ID = 'DBStruct_ID'")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
    for (const Marked& p : kProcs)
        EXPECT_EQ(current(db, p), 1) << p.name;
    EXPECT_EQ(db.number("select gen_id(G_AOUTMEMO_ORDER, 0) from rdb$database"), 517);
    // Run again, the upgrade leaves the sequence where it is.
    ASSERT_TRUE(plainDdl(db, QStringLiteral("update sPaEx set Para_Name = '344' where Para_ID = 'DBStruct_ID'")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(db.number("select gen_id(G_AOUTMEMO_ORDER, 0) from rdb$database"), 517);
}

}  // namespace PRADOMI_TEST_FILE
