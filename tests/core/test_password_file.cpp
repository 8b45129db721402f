// A plain password rewritten hashed leaves no readable copy of itself in the database file.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "core/dbrebuild.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/tmvars.h"
#include "core/upgrade/upgraderun.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The file's bytes hold the text; the connection is closed for the look and opened again.
bool fileHolds(TestDatabase& db, const QByteArray& text)
{
    db.db().close();
    QFile f(db.dbFile());
    const bool holds = f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    f.close();
    EXPECT_TRUE(MVars->ConnectFirebird(db.dbFile()));
    return holds;
}

}  // namespace

TEST(PasswordFile, APlainPasswordRewrittenLeavesNoCopyInTheFile)
{
    struct Case {
        const char* name;
        const char* plain;
        bool wholeChain;  // the upgrade runs its chain (an older database), not only the check at the version
        bool atLogin;
    };
    const QList<Case> cases = {
        {"at login", "Zq7loginPW", false, true},
        {"by the start at the structure version", "Zq7startPW", false, false},
        {"by the upgrade chain", "Zq7chainPW", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages msgs;
        SchemaDatabase db;
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        const QString plain = QString::fromLatin1(c.plain);
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update sOperator set Pwd='%1' where Operator_ID='ADMIN'").arg(plain)}), QString());
        if (c.wholeChain)
            ASSERT_EQ(sqlrows::write(db, {QStringLiteral("delete from sPaEx where Para_ID='DBStruct_ID'")}), QString());
        // The look finds the text while the row holds it.
        ASSERT_TRUE(fileHolds(db, plain.toLatin1()));

        if (c.atLogin)
            EXPECT_TRUE(password::checkOperatorPassword(QStringLiteral("ADMIN"), plain));
        else
            EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
        EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);

        EXPECT_FALSE(fileHolds(db, plain.toLatin1()));
        // The operator still logs in with it; everything else is where it was.
        const QString stored = sqlrows::text(db, QStringLiteral("select Pwd from sOperator where Operator_ID='ADMIN'"));
        EXPECT_TRUE(password::isHashed(stored));
        EXPECT_TRUE(password::verify(plain, stored));
        EXPECT_TRUE(password::checkOperatorPassword(QStringLiteral("ADMIN"), plain));
        EXPECT_GT(db.number(QStringLiteral("select count(*) from coBillType")), 0);
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
        EXPECT_FALSE(QFile::exists(db.dbFile() + QStringLiteral(".rebuild.fbk")));
        EXPECT_FALSE(QFile::exists(db.dbFile() + QStringLiteral(".rebuild.fdb")));
    }
}

TEST(PasswordFile, TheFileIsRebuiltOnlyWhileTheProgramIsItsOnlyAttachment)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("insert into cColor (Color_ID, Color_Name) values (77, '靛青')")}), QString());
    const QString name = QStringLiteral("rebuild-other");
    QString why;
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(MVars->Connection(), name);
        ASSERT_TRUE(other.open());
        EXPECT_FALSE(dbrebuild::RebuildEmbedded(&why));
        EXPECT_TRUE(MVars->Connection().isOpen());
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_TRUE(dbrebuild::RebuildEmbedded(&why)) << qPrintable(why);
    EXPECT_TRUE(MVars->Connection().isOpen());
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select Color_Name from cColor where Color_ID=77")), QStringLiteral("靛青"));
    EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
}

}  // namespace PRADOMI_TEST_FILE
