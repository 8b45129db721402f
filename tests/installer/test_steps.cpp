// The installation's file and server steps against real folders: a source laid out as the package
// lays it out, a temporary home, the real database made by the connection test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/tmvars_files.h"
#include "installer/launchers.h"
#include "installer/setupvars.h"
#include "installer/steps.h"
#include "installer_fixture.h"
#include "support/programprocess.h"
#include "support/scriptedmessages.h"

#include <csignal>

namespace PRADOMI_TEST_FILE {

using namespace installer;
using namespace installer_test;

struct Installed {
    TrSetup setup;
    StepResult result;
    RecordingView view;
    bool copied = false;
};

// One run of the file steps and, after them, the server steps, as "下一步(&N)" runs them.
void install(const SourceFolder& source, const QString& root, Installed& out, const QString& code = QStringLiteral("pradomi"))
{
    TMVars vars(out.setup);
    vars.InitInstallDefaults(source.path() + QStringLiteral("Setup_") + code);
    vars.SetInstallRoot(root);
    out.copied = CopyProgramFiles(vars, out.view, out.result);
    if (out.copied)
        SetUpServer(vars, out.view, out.result);
}

int countOf(const QString& text, const QString& part) { return int(text.count(part)); }

// The file and server steps as one table: embedded and server mode, a second run, a failing start.
TEST(SetupSteps, FileAndServerStepsAsOneTable)
{
    struct Case {
        const char* name;
        bool serverMode;
        bool startOk;
        int runs;
    };
    const Case cases[] = {
        {"embedded, first run", false, true, 1},
        {"server mode, run twice", true, true, 2},
        {"server mode, the start fails", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        SourceFolder source;
        QTemporaryDir serverDir;
        if (c.serverMode)
            source.addSettings(QStringLiteral("pradomi"), QStringLiteral("[LocalPara]\r\nFbServerDir=") + serverDir.path()
                                                              + QStringLiteral("\r\nFbStopCommand=fbctl stop\r\nFbStartCommand=fbctl start\r\n"));
        ScriptedMessages boxes;
        FakeServer server;
        server.startOk = c.startOk;
        const QString root = home.path() + QStringLiteral("/ZlqSoft");
        Installed run;
        for (int i = 0; i < c.runs; ++i) {
            run = Installed();
            install(source, root, run);
        }
        const TrSetup& s = run.setup;
        const QString dir = root + QStringLiteral("/FB_pradomi");
        ASSERT_TRUE(run.copied);
        EXPECT_EQ(s.InstallDir, dir);

        // The folder, its program a link to the packaged one, the backup folders, the optional ones.
        const QFileInfo program(dir + QStringLiteral("/pradomi"));
        EXPECT_TRUE(program.isSymLink());
        EXPECT_EQ(program.canonicalFilePath(), QFileInfo(QStringLiteral(PRADOMI_PROGRAM)).canonicalFilePath());
        for (const char* sub : {"Data", "DataBak", "Backup", "gsp", "snd"})
            EXPECT_TRUE(QFileInfo(dir + QLatin1Char('/') + QLatin1String(sub)).isDir()) << sub;
        EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/gsp/readme.txt")));
        EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/APara.ini")).isWritable());

        // The log: its header once, then the entries.
        const QString log = TMVarsFiles::ReadTextFile(dir + QStringLiteral("/Dblog.dat"));
        EXPECT_TRUE(log.startsWith(QStringLiteral("/*****CreateTime："))) << log.toStdString();
        EXPECT_EQ(countOf(log, QStringLiteral("//CompanyID：//Computer:") + s.ComputerName + QStringLiteral("//DBServer:127.0.0.1*****/")), 1);
        EXPECT_EQ(countOf(log, QStringLiteral("  Setup_pradomi: Begin Setup ...")), c.runs);
        EXPECT_TRUE(log.contains(QStringLiteral("跳过：ODBC驱动和数据源注册")) == c.startOk);

        // Launchers on the desktop and in the menu group, each accepted by desktop-file-validate.
        const QString desktop = home.path() + QStringLiteral("/Desktop/Lumaq诊所管理.desktop");
        const QString group = home.path() + QStringLiteral("/.local/share/applications/Zelquin软件(Lumaq系列)/");
        for (const QString& f : {desktop, group + QStringLiteral("诊所管理.desktop"), group + QStringLiteral("卸载.desktop")}) {
            ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
            EXPECT_EQ(validateDesktopFile(f), QString()) << f.toStdString();
        }
        EXPECT_EQ(QDir(home.path() + QStringLiteral("/Desktop")).entryList(QDir::Files).size(), 1);
        EXPECT_EQ(QDir(group).entryList(QDir::Files).size(), 2);
        EXPECT_TRUE(readText(desktop).contains(QStringLiteral("Exec=\"") + dir + QStringLiteral("/pradomi\"")));
        EXPECT_TRUE(readText(desktop).contains(QStringLiteral("Comment=位置：") + dir));
        EXPECT_TRUE(readText(group + QStringLiteral("卸载.desktop")).contains(QStringLiteral("Setup_pradomi\" \"--uninstall\"")));

        // The alias line once, in server mode only; the configured commands through the control.
        const QString aliases = readText(serverDir.path() + QStringLiteral("/databases.conf"));
        const QString alias = QStringLiteral("pradomi = ") + dir + QStringLiteral("/Data/pradomi.fdb");
        EXPECT_EQ(countOf(aliases, alias), c.serverMode ? 1 : 0);
        QStringList commands;
        for (int i = 0; c.serverMode && i < c.runs; ++i)
            commands << QStringLiteral("stop fbctl stop") << QStringLiteral("start fbctl start");
        if (!c.startOk)
            commands = QStringList{QStringLiteral("stop fbctl stop"), QStringLiteral("start fbctl start")};
        EXPECT_EQ(server.calls, commands);

        const QString ini = TMVarsFiles::ReadTextFile(dir + QStringLiteral("/pradomi.ini"));
        EXPECT_TRUE(ini.contains(QStringLiteral("DS=127.0.0.1")) && ini.contains(QStringLiteral("DN=pradomi")));
        if (c.startOk) {
            // The step texts in their order, the pauses between them, the bar before the last +10
            // that the window adds between the file and the server steps.
            QStringList texts;
            for (const char16_t* t : {u"正在复制文件", u"正在创建文件的快捷方式", u"正在初始化数据库服务", u"正在添加参数",
                                      u"参数添加完毕", u"正在准备启动", u"准备完毕", u"数据库服务已启动", u"正在设置初始化文件",
                                      u"正在创建用户", u"用户创建成功", u"数据源加载成功", u"正在注册数据库", u"正在创建数据库",
                                      u"正在更新数据库", u"正在测试数据库", u"准备连接", u"正在连接数据库", u"数据库连接成功"}) {
                const QString text = QString::fromUtf16(t);
                texts << (text.endsWith(QStringLiteral("成功")) ? text : text + QStringLiteral(" ... ..."));
            }
            EXPECT_EQ(run.view.hints, texts);
            EXPECT_EQ(run.view.pauses, 16);
            EXPECT_EQ(run.view.position, 89);
            // The connection test made the database as a first start does.
            EXPECT_EQ(run.view.hints.last(), QStringLiteral("数据库连接成功"));
            EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/Data/pradomi.fdb")));
            EXPECT_TRUE(run.result.Failed.isEmpty()) << run.result.Failed.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(boxes.shown.size(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
        } else {
            // The server steps end after the message; what failed is kept for the finish page.
            EXPECT_EQ(boxes.last(), QStringLiteral("启动数据库服务失败！"));
            EXPECT_EQ(run.result.Failed, QStringList{QStringLiteral("启动数据库服务失败！")});
            EXPECT_EQ(run.view.hints.last(), QStringLiteral("准备完毕 ... ..."));
            EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Data/pradomi.fdb")));
        }
    }
}

TEST(SetupSteps, MissingSourceFolderFailsTheFileSteps)
{
    TempHome home;
    SourceFolder source(QStringLiteral("velmora"));
    ScriptedMessages boxes;
    Installed run;
    install(source, home.path() + QStringLiteral("/ZlqSoft"), run, QStringLiteral("pradomi"));
    EXPECT_FALSE(run.copied);
    EXPECT_TRUE(boxes.last().endsWith(QStringLiteral(" 目录丢失！请将安装程序拷贝到硬盘，然后在硬盘运行安装程序重新安装！(W98)")));
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/ZlqSoft/FB_pradomi")));
}

// A second run keeps what the user has: the database and changed settings stay.
TEST(SetupSteps, SecondRunKeepsDataAndSettings)
{
    TempHome home;
    SourceFolder source(QStringLiteral("pradomi"), false);
    ScriptedMessages boxes;
    const QString root = home.path() + QStringLiteral("/ZlqSoft");
    Installed first;
    install(source, root, first);
    const QString apara = root + QStringLiteral("/FB_pradomi/APara.ini");
    TMVarsFiles::AppendLine(QString(), QStringLiteral("[Mine]\r\nKey=kept"), apara);
    const QString db = root + QStringLiteral("/FB_pradomi/Data/pradomi.fdb");
    const qint64 size = QFileInfo(db).size();
    ASSERT_GT(size, 0);
    Installed second;
    install(source, root, second);
    EXPECT_TRUE(TMVarsFiles::ReadTextFile(apara).contains(QStringLiteral("Key=kept")));
    EXPECT_EQ(QFileInfo(db).size(), size);
    EXPECT_TRUE(second.result.Failed.isEmpty());
}

// "卸载" takes the launchers off and leaves the folder and its data.
TEST(SetupSteps, UninstallRemovesLaunchersKeepsFolderAndData)
{
    TempHome home;
    SourceFolder source(QStringLiteral("pradomi"), false);
    ScriptedMessages boxes;
    Installed run;
    install(source, home.path() + QStringLiteral("/ZlqSoft"), run);
    // A launcher of the user's own in the same folder is none of ours.
    const QString own = home.path() + QStringLiteral("/Desktop/mine.desktop");
    TMVarsFiles::AppendLine(QString(), QStringLiteral("[Desktop Entry]"), own);

    boxes.answer(IDNO);
    EXPECT_FALSE(Uninstall());
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/Desktop/Lumaq诊所管理.desktop")));
    boxes.answer(IDYES);
    EXPECT_TRUE(Uninstall());
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/Desktop/Lumaq诊所管理.desktop")));
    EXPECT_FALSE(QFileInfo::exists(MenuGroupFolder()));
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(run.setup.InstallDir + QStringLiteral("/Data/pradomi.fdb")));
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("卸载完毕：已删除3个快捷方式")));
}

// The installed program, started as its desktop launcher says, reaches its login window and ends
// on SIGTERM.
TEST(SetupSteps, InstalledProgramStartsFromItsLauncher)
{
    TempHome home;
    SourceFolder source(QStringLiteral("velmora"), false);
    ScriptedMessages boxes;
    Installed run;
    install(source, home.path() + QStringLiteral("/ZlqSoft"), run, QStringLiteral("velmora"));
    ASSERT_TRUE(run.result.Failed.isEmpty()) << run.result.Failed.join(QLatin1Char('|')).toStdString();
    const QString entry = readText(home.path() + QStringLiteral("/Desktop/Lumaq进销存.desktop"));
    QString exec, folder;
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Exec=")))
            exec = line.mid(5);
        if (line.startsWith(QStringLiteral("Path=")))
            folder = line.mid(5);
    }
    ASSERT_TRUE(exec.startsWith(QLatin1Char('"')) && exec.endsWith(QLatin1Char('"')));
    exec = exec.mid(1, exec.size() - 2);
    EXPECT_EQ(exec, run.setup.InstallDir + QStringLiteral("/velmora"));
    ProgramProcess program(ProgramProcess::AsInstalled{}, exec, folder);
    QString error;
    ASSERT_TRUE(program.startToLogin(error)) << error.toStdString();
    ::kill(program.pid(), SIGTERM);
    EXPECT_TRUE(program.waitForEnd(30000));
}

}  // namespace PRADOMI_TEST_FILE
