// Backup and restore through the engine's service manager, embedded and through the private server.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "admin/backup.h"
#include "admin/fbservice.h"
#include "admin_fixture.h"
#include "core/tsqllang.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The backup restored into a new file beside the database.
QString restoredCopy(const QString& backup)
{
    // The backup's base name goes into the target, so before.datf and after.datf restore into two
    // different files within one test.
    const QString target = admin::FbDatabaseFile() + QStringLiteral(".check-") + QFileInfo(backup).baseName() + QStringLiteral(".fdb");
    QFile::remove(target);
    admin::fbservice::Target t;
    // The server is named just for a non-embedded setup; otherwise the target keeps its default
    // and the restore runs embedded.
    if (!TMVars::IsEmbeddedServerName(::Setup.ServerName))
        t.server = ::Setup.ServerName;
    t.password = MVars->FbPassword();
    QString error;
    // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
    // After a failure the path is still returned, and the caller's counts fail on it too.
    EXPECT_TRUE(admin::fbservice::restore(t, backup, target, error)) << error.toStdString();
    return target;
}

// The database's own indexes, each with its table and whether it is active.
QStringList indexStates(const TestDatabase& db)
{
    QStringList out;
    QSqlQuery q(db.db());
    // Each row becomes one string such as "UX_TDOC_NOTE TDOC 1". The names are trimmed of their
    // padding, and the coalesce is needed because a null flag would turn the whole concatenation
    // into null. The fixed order lets two lists be compared directly.
    q.exec(QStringLiteral("select trim(RDB$INDEX_NAME) || ' ' || trim(RDB$RELATION_NAME) || ' ' || coalesce(RDB$INDEX_INACTIVE, 0) "
                          "from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    while (q.next())
        out << q.value(0).toString();
    // Ends the select, so that it does not stay active on the connection while the test goes on to
    // back up and restore.
    q.finish();
    return out;
}

// The parameter goes straight to AdminDb: false runs a test on the embedded engine, true through
// the private server.
class BackupRestore : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(BackupRestore, ABackupHoldsWhatWasCommittedWhenItWasTaken)
{
    AdminDb a(GetParam());
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(MVars->ExecSql(QString::fromLatin1(kDocTable)));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc values (1, 10.5, 'it''s')")));
    // Counted before the backup, so that the restored copy can be checked for the data the
    // database came with, not just for the rows of TDoc.
    const long long lots = a.db->number(QStringLiteral("select count(*) from aMaterial"));
    const ConnectionParams params = ConnectionParams::of(MVars->Connection());

    // Another connection holds a document of three lines, not yet committed.
    {
        QSqlDatabase other = otherConnection(QStringLiteral("other_ws"));
        ASSERT_TRUE(other.isOpen());
        ASSERT_TRUE(other.transaction());
        QSqlQuery q(other);
        // Every %1 takes the same number, so the rows are (2, 2.25), (3, 3.25) and (4, 4.25). They
        // stay invisible to other transactions until the commit below.
        for (int i = 2; i <= 4; ++i)
            ASSERT_TRUE(q.exec(QStringLiteral("insert into TDoc values (%1, %1.25, '行%1')").arg(i)));
        const QString before = ::Setup.BakPath + QStringLiteral("/before.datf");
        // Taken while the other transaction is open: the backup must succeed without waiting for
        // it and hold just the one committed row. The second backup follows the commit and must
        // hold all four.
        ASSERT_TRUE(admin::BackupDatabase(before, false));
        ASSERT_TRUE(other.commit());
        other.close();
        const QString after = ::Setup.BakPath + QStringLiteral("/after.datf");
        ASSERT_TRUE(admin::BackupDatabase(after, true));
        EXPECT_EQ(a.msgs.last(), QStringLiteral("备份成功！"));
        EXPECT_EQ(TMVars::ReadFirstLine(admin::LastBakPathFile()), after);

        const QString r1 = restoredCopy(before);
        EXPECT_EQ(numberIn(params.forFile(r1), QStringLiteral("select count(*) from TDoc")), 1);
        const QString r2 = restoredCopy(after);
        EXPECT_EQ(numberIn(params.forFile(r2), QStringLiteral("select count(*) from TDoc")), 4);
        // Scaled to hundredths to compare whole numbers: 10.50 + 2.25 + 3.25 + 4.25 = 20.25, which
        // gives 2025.
        EXPECT_EQ(numberIn(params.forFile(r2), QStringLiteral("select cast(sum(Amt) * 100 as integer) from TDoc")), 1050 + 225 + 325 + 425);
        EXPECT_EQ(numberIn(params.forFile(r2), QStringLiteral("select count(*) from aMaterial")), lots);
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection when it is removed, hence
    // the block above that ends their lives first.
    QSqlDatabase::removeDatabase(QStringLiteral("other_ws"));
}

TEST_P(BackupRestore, RestorePutsTheBackupInPlaceAndStartsAgain)
{
    AdminDb a(GetParam());
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("kept")));
    const QStringList indexes = indexStates(*a.db);
    // Guards the comparison after the restore: two empty or nearly empty lists would match and
    // prove nothing.
    ASSERT_GT(indexes.size(), 100);
    const QString bak = ::Setup.BakPath + QStringLiteral("/x.datf");
    ASSERT_TRUE(admin::BackupDatabase(bak, false));
    // Written after the backup, so the restore must lose it; the count of 1 further down shows
    // that the old contents are back.
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (2, 'after the backup')")));

    // The result is false even when the restore succeeds. Success shows in the one restart and in
    // the message, and the connection is left closed, so the test has to reconnect before it can
    // query again.
    EXPECT_FALSE(admin::RestoreDatabase(bak, true));
    EXPECT_EQ(a.outside.restarts, 1);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("恢复成功，需要重新登录，请点击确定"));
    EXPECT_FALSE(MVars->Connection().isOpen());
    ASSERT_TRUE(a.reconnect());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc")), 1);
    // Every index back, and active as it was.
    EXPECT_EQ(indexStates(*a.db), indexes);
    // The test database has forced writes off; a restored embedded database has them on.
    if (!GetParam())
        EXPECT_EQ(a.db->number(QStringLiteral("select mon$forced_writes from mon$database")), 1);
    // Nothing is left beside the database.
    EXPECT_EQ(besideDatabase(a), QStringList());
}

// The generator ends the test names in "Embedded" or "Server" instead of an index, so a failure
// tells which engine it came from.
INSTANTIATE_TEST_SUITE_P(EmbeddedAndServer, BackupRestore, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Server" : "Embedded"; });

TEST(Restore, ABadFileLeavesTheDatabaseUntouched)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("kept")));
    const QByteArray whole = backupBytes(QStringLiteral("good.datf"));
    // An empty backup would make the "cut short" case below the same as the "empty" one.
    ASSERT_FALSE(whole.isEmpty());

    const QString neither = QStringLiteral("操作失败！所选文件不是备份文件，也不是数据库文件。\n当前数据库未作改动。");
    // The first three contents are recognised as neither a backup nor a database. The last is the
    // first half of a real backup, so it still begins like one and must get the message about an
    // incomplete or damaged file.
    const QList<RefusedFile> cases = {
        {"garbage", QByteArray(5000, '\x5a'), neither},
        {"empty", QByteArray(), neither},
        {"text", QByteArray("delete from aOutMemo;\r\n"), neither},
        {"cut short", whole.left(whole.size() / 2),
         QStringLiteral("操作失败！备份文件不完整或已损坏，无法恢复。\n当前数据库未作改动。")},
    };
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal failure inside the helper leaves only the helper; this wrapper ends the loop as
        // well, so later cases do not run on a database in an unknown state.
        ASSERT_NO_FATAL_FAILURE(expectRefused(a, c));
    }
    a.msgs.clear();
    EXPECT_FALSE(admin::RestoreDatabase(::Setup.BakPath + QStringLiteral("/missing.datf"), true));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("操作失败！所选文件不存在。\n当前数据库未作改动。"));
    EXPECT_EQ(besideDatabase(a), QStringList());
}

TEST(Restore, AnIndexTheBackupKeptInactiveOverRowsItDoesNotFitStaysInactive)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("twice")));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("create unique index UX_TDOC_NOTE on TDoc (Note)")));
    // The order matters: the unique index is made while Note has one row, then switched off, and
    // only then can a second 'twice' be inserted. Activating the index after the restore would
    // fail on the duplicate.
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("alter index UX_TDOC_NOTE inactive")));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (2, 'twice')")));
    const QString bak = ::Setup.BakPath + QStringLiteral("/x.datf");
    ASSERT_TRUE(admin::BackupDatabase(bak, false));

    EXPECT_FALSE(admin::RestoreDatabase(bak, true));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("恢复成功，需要重新登录，请点击确定"));
    ASSERT_TRUE(a.reconnect());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc where Note = 'twice'")), 2);
    EXPECT_EQ(a.db->number(QStringLiteral("select RDB$INDEX_INACTIVE from RDB$INDICES where RDB$INDEX_NAME = 'UX_TDOC_NOTE'")), 1);
    // Exactly one inactive index means that UX_TDOC_NOTE stayed off and that no other index was
    // left off along with it.
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                          "and RDB$INDEX_INACTIVE = 1")),
              1);
    EXPECT_EQ(besideDatabase(a), QStringList());
}

TEST(Restore, APlainDatabaseFileIsAccepted)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    // A copy of a database that no one has open (what older backups were).
    QString error;
    const QString plain = ::Setup.BakPath + QStringLiteral("/old.datf");
    ASSERT_TRUE(QFile::copy(TestDatabase::templateFile(schemaDatabaseOptions(), error), plain)) << error.toStdString();
    // QFile::copy carries the source's permissions over, so the owner is given write access
    // whatever the template has.
    QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The table exists in the current database but not in the plain file. Finding no TDOC after
    // the restore therefore proves that the file took the database's place. The name is in
    // capitals because Firebird stores unquoted names that way.
    ASSERT_TRUE(MVars->ExecSql(QString::fromLatin1(kDocTable)));
    EXPECT_FALSE(admin::RestoreDatabase(plain, true));
    EXPECT_EQ(a.outside.restarts, 1);
    ASSERT_TRUE(a.reconnect());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'TDOC'")), 0);
}

TEST(Restore, AServerDatabaseInUseIsRefused)
{
    AdminDb a(true);
    ASSERT_TRUE(a.ok()) << a.error;
    const QString bak = ::Setup.BakPath + QStringLiteral("/x.datf");
    ASSERT_TRUE(admin::BackupDatabase(bak, false));
    {
        QSqlDatabase other = otherConnection(QStringLiteral("in_use"));
        ASSERT_TRUE(other.isOpen());
        // Here false does mean a refusal: the message names the cause, and the restart count stays
        // at 0, unlike after a successful restore.
        EXPECT_FALSE(admin::RestoreDatabase(bak, true));
        EXPECT_EQ(a.msgs.last(), QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！"));
        EXPECT_EQ(a.outside.restarts, 0);
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("in_use"));
}

TEST(Backup, AFailedBackupIsNotRecorded)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    // The parent folder does not exist, so the backup cannot be written. With true as the second
    // argument a successful backup records its path, and here neither record file may appear.
    const QString path = a.db->folder().file(QStringLiteral("no such folder/x.datf"));
    EXPECT_FALSE(admin::BackupDatabase(path, true));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("备份失败！"));
    EXPECT_FALSE(QFileInfo::exists(admin::LastBakDateFile()));
    EXPECT_FALSE(QFileInfo::exists(admin::LastBakPathFile()));
}

TEST(SqlServerTexts, BackupRestoreAndLogShrink)
{
    // SQLLang is global, so it is put back at the end. The checks in between are non-fatal, so a
    // failed one does not skip that step.
    const TSQLLang saved = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    // The quote in the path is doubled to stay inside the SQL literal: o'k.dat becomes o''k.dat.
    // The two spaces before "with" belong to the expected text.
    EXPECT_EQ(admin::MssqlBackupSql(QStringLiteral("Velmora2"), QStringLiteral("D:\\bak\\o'k.dat")),
              QStringLiteral("backup database Velmora2 to disk = 'D:\\bak\\o''k.dat'  with init"));
    EXPECT_EQ(admin::MssqlRestoreSql(QStringLiteral("Velmora2"), QStringLiteral("D:\\a'b.dat")),
              QStringLiteral("restore database Velmora2 from Disk = 'D:\\a''b.dat' with replace"));
    struct Case {
        const char* error;
        bool warning;
        QString text;
    };
    // A database in use is recognised from the English or the Chinese wording and returns true.
    // The other errors return false: a version mismatch gets its own text, and an unrecognised
    // error is appended to the general one, as with "disk full".
    const QList<Case> cases = {
        {"Exclusive access could not be obtained because the Database in use.", true,
         QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！")},
        {"数据库正在使用", true, QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！")},
        {"upgraddb.cpp:214 version", false, QStringLiteral("数据库版本不一致，高版本的不能恢复到低版本当中！")},
        {"disk full", false, QStringLiteral("恢复失败！disk full")},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_EQ(admin::MssqlRestoreFailure(QString::fromUtf8(c.error), text), c.warning) << c.error;
        EXPECT_EQ(text, c.text);
    }
    const QString shrink = admin::MssqlShrinkLogScript(QStringLiteral("Velmora2"));
    EXPECT_TRUE(shrink.startsWith(QStringLiteral("USE Velmora2\nSET NOCOUNT ON")));
    // The long script is checked by its start and by these fragments, so other wording in it can
    // change without failing the test.
    for (const char* part : {"'Velmora2_log'", "CREATE TABLE DummyTrans (DummyColumn char (8000) not null)",
                             "DBCC SHRINKFILE (@LogicalFileName, @NewSize)", "'BACKUP LOG ' + 'Velmora2' + ' WITH TRUNCATE_ONLY'",
                             "INSERT DummyTrans VALUES ('Fill Log')", "(@Counter < 50000)", "@MaxMinutes = 10",
                             "'Original Size of '", "'Final Size of '", "DROP TABLE DummyTrans\nSET NOCOUNT OFF"})
        EXPECT_TRUE(shrink.contains(QString::fromUtf8(part))) << part;
    SQLLang = saved;
}

}  // namespace PRADOMI_TEST_FILE
