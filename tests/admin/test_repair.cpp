// The login window's database repair on this platform.

#include <gtest/gtest.h>

#include <QFile>

#include "admin/repair.h"
#include "admin_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Rewrites APara.ini as its present bytes plus a new section at the end. The leading line break
// keeps the header on its own line even if the file does not end with one. Pass complete key=value
// lines.
void addLocalPara(AdminDb& a, const QString& lines)
{
    auto& f = a.db->folder();
    f.writeBytes(QStringLiteral("APara.ini"), f.readBytes(QStringLiteral("APara.ini")) + "\r\n[LocalPara]\r\n" + lines.toUtf8());
}

// Gives a null string when the file cannot be opened, which compares equal to an empty file's
// text.
QString readUtf8(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(Repair, DataFileAndAlias)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    const QString dir = a.db->folder().file(QStringLiteral("fbconf/"));
    QDir().mkpath(dir);
    const QString conf = dir + QStringLiteral("databases.conf");
    const QString line = QStringLiteral("pradomi = ") + a.db->dbFile();

    // Only the folder exists so far, so the header and the alias line both come from this call.
    admin::CheckFbDataFile(dir);
    EXPECT_TRUE(a.msgs.shown.isEmpty());
    EXPECT_EQ(readUtf8(conf), QStringLiteral("# aliases\n") + line + QLatin1Char('\n'));
    admin::CheckFbDataFile(dir);  // already there: unchanged
    EXPECT_EQ(readUtf8(conf), QStringLiteral("# aliases\n") + line + QLatin1Char('\n'));

    // A folder that cannot be written: the message names the line to add.
    admin::CheckFbDataFile(a.db->folder().file(QStringLiteral("no/such/dir/")));
    EXPECT_TRUE(a.msgs.last().endsWith(QStringLiteral("，请在其中加入一行：\n") + line)) << a.msgs.last().toStdString();

    // A missing database file.
    a.msgs.clear();
    ::Setup.DBName = QStringLiteral("Gone");
    admin::CheckFbDataFile(QString());
    // The name was set as "Gone", but the message carries it in lower case.
    EXPECT_EQ(a.msgs.last(), QStringLiteral("严重错误：数据库文件 ") + TMVars::EmbeddedDbFile(QStringLiteral("gone"))
                                 + QStringLiteral(" 丢失！\n 提示：将最新备份的数据库文件名改为gone，扩展名改为fdb，复制到")
                                 + ::Setup.AppPath + QStringLiteral("Data下再试！"));
}

TEST(Repair, ServiceCommands)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    const QString dir = a.db->folder().file(QStringLiteral("fbconf/"));
    QDir().mkpath(dir);
    // The stop command always exits with 1 and the start command with 0, so each result below
    // shows whether its command ran.
    addLocalPara(a, QStringLiteral("FbStopCommand=false\r\nFbStartCommand=sh -c \"exit 0\"\r\nFbServerDir=") + dir + QStringLiteral("\r\n"));

    // Embedded: no service, nothing runs.
    EXPECT_TRUE(admin::StopFbService());
    EXPECT_TRUE(a.msgs.shown.isEmpty());

    ::Setup.ServerName = QStringLiteral("localhost/30999");
    EXPECT_FALSE(admin::StopFbService());
    EXPECT_EQ(a.msgs.last(), QStringLiteral("关闭数据库服务失败！"));
    EXPECT_TRUE(admin::StartFbService());

    a.msgs.clear();
    // Answers are queued before the call: OK for the failed stop, then Yes to logging in again.
    a.msgs.answer(IDOK);
    a.msgs.answer(IDYES);
    admin::RepairDatabase(nullptr);
    // A failed stop does not end the repair: the closing question still comes, and databases.conf
    // is written to FbServerDir.
    EXPECT_EQ(a.msgs.texts(), (QStringList{QStringLiteral("关闭数据库服务失败！"), QStringLiteral("修复完毕，继续登录本软件吗？")}));
    EXPECT_EQ(a.outside.restarts, 1);
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("databases.conf")));
}

TEST(Repair, SqlServerHasNothingToUninstall)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ::Setup.DBType = QStringLiteral("MS");
    a.msgs.answer(IDYES);
    a.msgs.answer(IDYES);
    admin::RepairDatabase(nullptr);
    ::Setup.DBType = QStringLiteral("FB");
    // Setup is global, so DBType is put back before this assertion, which leaves the test at once
    // on failure.
    ASSERT_EQ(a.msgs.shown.size(), 3);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("本计算机上没有可卸载的数据库引擎，未做任何修改。"));
    EXPECT_EQ(a.outside.restarts, 0);
}

}  // namespace PRADOMI_TEST_FILE
