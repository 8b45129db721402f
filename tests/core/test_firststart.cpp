// The first start on a program folder: a database file is made whole or not at all, a bare one is
// made anew, a file with tables of its own is opened as it is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "core/globals.h"
#include "core/tdbvar_progress.h"
#include "core/tdm_f.h"
#include "core/tmvars.h"
#include "core/upgrade/upgraderun.h"
#include "support/childprocess.h"
#include "support/firebirdserver.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

const char kChildFolder[] = "PRADOMI_FIRST_START_FOLDER";
const QString kUpgradeWarning =
    QStringLiteral("务必将所有使用本软件的其它电脑都升级到当前版本，否则会出现数据不一致的严重错误！");

long long number(const QString& sql)
{
    QSqlQuery q(MVars->Connection());
    if (!q.exec(sql) || !q.next())
        return -1;
    const long long n = q.value(0).toLongLong();
    q.finish();
    return n;
}

bool hasTable(const QString& table)
{
    return number(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='") + table.toUpper()
                  + QLatin1Char('\'')) == 1;
}

// The start found a database that holds the base schema.
void expectBaseSchema(ScriptedMessages& msgs)
{
    ASSERT_TRUE(MVars->Connection().isOpen()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    EXPECT_EQ(number(QStringLiteral("select count(*) from sOperator where Operator_ID='ADMIN'")), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from coBillType where oBillType_ID=2")), 1);
}

// Runs the upgrade as the first login runs it; true when the upgrade warning was shown.
bool upgradeAtLogin(ScriptedMessages& msgs)
{
    msgs.clear();
    TDBVarProgress::LoginHintOn = true;
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    TDBVarProgress::LoginHintOn = false;
    EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
    return msgs.texts().contains(kUpgradeWarning);
}

QString realFile(const TempProgramFolder& f) { return f.dataPath() + QStringLiteral("pradomi.fdb"); }
QString tempFile(const TempProgramFolder& f) { return realFile(f) + QStringLiteral(".new"); }

}  // namespace

TEST(FirstStart, ABareOrMissingFileIsMadeWithTheBaseSchema)
{
    const QByteArray garbage = QByteArray("half a database ").repeated(500);
    struct Case {
        const char* name;
        bool bareFile;     // Data/pradomi.fdb as CREATE DATABASE leaves it
        bool staleTemp;    // the temporary file of a killed start (here: torn bytes)
    };
    const Case cases[] = {
        {"bare file", true, false},
        {"temporary file of a killed start", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        ScriptedMessages msgs;
        QString error;
        if (c.bareFile)
            ASSERT_TRUE(TMVars::CreateFbDatabase(realFile(folder), QStringLiteral("SYSDBA"), QString(), &error))
                << qPrintable(error);
        if (c.staleTemp)
            folder.writeBytes(QStringLiteral("Data/pradomi.fdb.new"), garbage);
        TDM_F dm;
        expectBaseSchema(msgs);
        EXPECT_TRUE(MVars->DatabaseCreated);
        EXPECT_FALSE(QFile::exists(tempFile(folder)));
        // The first login upgrades it, without the warning meant for a database other computers use.
        if (c.bareFile)
            EXPECT_FALSE(upgradeAtLogin(msgs));
    }
}

TEST(FirstStart, AFileWithATableOfItsOwnIsOpenedAsItIs)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    QString error;
    ASSERT_TRUE(TMVars::CreateFbDatabase(realFile(folder), QStringLiteral("SYSDBA"), QString(), &error)) << qPrintable(error);
    {
        // No base table, no structure version: only a table of the user's.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("other"));
        other.setDatabaseName(realFile(folder));
        other.setUserName(QStringLiteral("SYSDBA"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("create table Kept (a integer)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into Kept values (7)")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    TDM_F dm;
    ASSERT_TRUE(MVars->Connection().isOpen()) << qPrintable(msgs.last());
    EXPECT_FALSE(MVars->DatabaseCreated);
    EXPECT_EQ(number(QStringLiteral("select a from Kept")), 7);
    EXPECT_FALSE(hasTable(QStringLiteral("sOperator")));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST(FirstStart, AnExistingDatabaseStillShowsTheUpgradeWarning)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("delete from sPaEx where Para_ID='DBStruct_ID'")));
    EXPECT_FALSE(MVars->DatabaseCreated);
    EXPECT_TRUE(upgradeAtLogin(msgs));
}

TEST(FirstStart, ABareServerDatabaseGetsTheBaseSchemaInPlace)
{
    FirebirdServer* server = FirebirdServer::shared();
    if (!server)
        FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/shop.fdb");
    QString error;
    ASSERT_TRUE(TMVars::CreateFbDatabase(file, QStringLiteral("SYSDBA"), QString(), &error)) << qPrintable(error);
    TempProgramFolder::Options o;
    o.server = server->serverName();
    o.dbName = file;
    TempProgramFolder folder(o);
    folder.writeBytes(QStringLiteral("APara.ini"), folder.readBytes(QStringLiteral("APara.ini"))
                                                       + "[LocalPara]\r\nFbPassword=testpw\r\n");
    ScriptedMessages msgs;
    TDM_F dm;
    expectBaseSchema(msgs);
    EXPECT_TRUE(MVars->DatabaseCreated);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shop.fdb")});
}

// Runs only as the child of the test below: the first start on the program folder it is given.
TEST(FirstStart, ChildStart)
{
    const QString path = qEnvironmentVariable(kChildFolder);
    if (path.isEmpty())
        GTEST_SKIP() << "started by FirstStart.KilledAtRandomMomentsThenTheNextStartSucceeds";
    TMVars::SetProgramPath(path + QStringLiteral("pradomi"));
    ScriptedMessages msgs;
    std::puts("starting");
    std::fflush(stdout);
    TDM_F dm;
    std::puts(MVars->Connection().isOpen() && msgs.shown.isEmpty() ? "first start: done" : "first start: failed");
    std::fflush(stdout);
}

TEST(FirstStart, KilledAtRandomMomentsThenTheNextStartSucceeds)
{
    // A child process runs the first start; the first one runs to its end to measure it, the
    // others are killed at random moments of it. Each time, the start that follows succeeds.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    qint64 window = 0;
    for (int round = 0; round < 4; ++round) {
        TempProgramFolder folder;
        // A killed engine leaves its lock files behind: the child keeps them in a folder of its own.
        QTemporaryDir lockDir;
        ChildProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildFolder), folder.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockDir.path());
        child.process().setProcessEnvironment(env);
        child.process().start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=FirstStart.ChildStart")});
        ASSERT_TRUE(child.waitForLine(QStringLiteral("starting"), 10000)) << qPrintable(child.error());
        QElapsedTimer clock;
        clock.start();
        qint64 killAt = -1;
        if (round == 0) {
            // The window: from the start to the connected data module.
            QString outcome;
            ASSERT_TRUE(child.waitForLine(QStringLiteral("first start: "), 60000, &outcome)) << qPrintable(child.error());
            window = clock.elapsed();
            ASSERT_EQ(outcome, QStringLiteral("done"));
            std::printf("first start of a child: %lld ms\n", static_cast<long long>(window));
        } else {
            killAt = random.bounded(window + 1);
            QThread::msleep(quint64(killAt));
        }
        // Done or not: its way out is no part of the first start.
        child.process().kill();
        child.process().waitForFinished(10000);
        SCOPED_TRACE(QStringLiteral("killed after %1 of %2 ms").arg(killAt).arg(window).toStdString());
        ScriptedMessages msgs;
        TDM_F dm;
        expectBaseSchema(msgs);
        EXPECT_FALSE(QFile::exists(tempFile(folder)));
    }
}

}  // namespace PRADOMI_TEST_FILE
