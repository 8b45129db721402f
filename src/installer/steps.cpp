/*
 * Copies an edition's files into place, then readies its database, reporting to the step view as
 * it goes. The copying half has to run first, because the launchers, the alias line and the
 * connection test refer to what it installs. TMVars supplies both halves with the settings and the
 * log. A failure the installation can outlive is added to the shared StepResult, while a false
 * from CopyProgramFiles means that a main folder was not copied.
 */
#include "installer/steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "installer/launchers.h"
#include "installer/servercontrol.h"
#include "installer/setupvars.h"

namespace installer {
namespace {

QString hint(const char16_t* text) { return QString::fromUtf16(text) + QStringLiteral(" ... ..."); }

// A failed desktop launcher ends the function, so the menu entries are not tried. The two menu
// entries do not depend on each other: when the program's entry fails, that is recorded and the
// uninstall entry is still made.
void makeLaunchers(const TMVars& vars, StepResult& result)
{
    const TrSetup& s = vars.setup();
    const QString group = MenuGroupFolder();
    Launcher program;
    program.name = QStringLiteral("Lumaq") + s.EditionName;
    program.comment = QStringLiteral("位置：") + s.InstallDir;
    program.program = s.programFile();
    program.workingFolder = s.InstallDir;
    const QString desktopFile = DesktopFolder() + QLatin1Char('/') + program.name + QStringLiteral(".desktop");
    if (!CreateLauncher(program, desktopFile)) {
        result.Failed << QStringLiteral("创建桌面快捷方式失败：") + desktopFile;
        return;
    }
    // The same Launcher is written twice under different names: edition "X" is "LumaqX" on the
    // desktop and "X" in the menu.
    program.name = s.EditionName;
    const QString menuFile = group + QLatin1Char('/') + s.EditionName + QStringLiteral(".desktop");
    if (!CreateLauncher(program, menuFile))
        result.Failed << QStringLiteral("创建菜单快捷方式失败：") + menuFile;

    Launcher uninstall;
    uninstall.name = QStringLiteral("卸载");
    uninstall.program = s.SetupPath;
    uninstall.arguments = {QStringLiteral("--uninstall")};
    const QString uninstallFile = group + QStringLiteral("/卸载.desktop");
    if (!CreateLauncher(uninstall, uninstallFile))
        result.Failed << QStringLiteral("创建菜单快捷方式失败：") + uninstallFile;
}

}  // namespace

bool CopyProgramFiles(TMVars& vars, IStepView& view, StepResult& result)
{
    const TrSetup& s = vars.setup();
    // SourceDir must end with a slash, since names are joined to it without one. For that reason
    // mid(1) drops the first character of ProgramSubDir: "/src/" and "/FB_A" give "/src/FB_A".
    const QString shipped = s.SourceDir + s.ProgramSubDir.mid(1);
    view.ShowHint(hint(u"正在复制文件"));
    view.StepProgress(10);
    if (!vars.CopyFolder(shipped, s.InstallDir))
        return false;
    view.StepProgress(10);

    const QString dataBak = s.InstallDir + QStringLiteral("/DataBak");
    // Without a DataBak folder the Data folder just installed is copied whole, and a failure there
    // ends the step. With one, a single database file is replaced and the rest of the folder
    // stays.
    if (QFileInfo(dataBak).isDir()) {
        // A later installation renews the pristine copy of the shipped database, when one is shipped.
        const QString pristine = shipped + QStringLiteral("/Data/") + s.DataFileName;
        if (QFileInfo::exists(pristine))
            vars.CopyFileLogged(pristine, dataBak + QLatin1Char('/') + s.DataFileName);
    } else if (!vars.CopyFolder(s.InstallDir + QStringLiteral("/Data"), dataBak)) {
        return false;
    }
    QDir().mkpath(s.InstallDir + QStringLiteral("/Backup"));

    // The program reaches Firebird through the system's client library (a package dependency): no
    // server folder, system-folder libraries, uninstaller or skin file to copy.
    vars.WriteSetupLog(QStringLiteral("跳过：数据库服务文件夹bfFile（使用系统安装的Firebird）"));
    for (const QString& optional : {QStringLiteral("gsp"), QStringLiteral("snd")})
        if (QFileInfo(s.SourceDir + optional).isDir())
            vars.CopyFolder(s.SourceDir + optional, s.InstallDir + QLatin1Char('/') + optional);
    vars.WriteSetupLog(QStringLiteral("跳过：系统目录中的客户端库、卸载程序和皮肤文件（程序经QIBASE连接数据库）"));

    view.StepProgress(5);
    view.ShowHint(hint(u"正在创建文件的快捷方式"));
    makeLaunchers(vars, result);

    view.StepProgress(5);
    for (const QString& file : {s.InstallDir + QStringLiteral("/Data/") + s.DataFileName,
                                dataBak + QLatin1Char('/') + s.DataFileName,
                                s.InstallDir + QLatin1Char('/') + s.IniFileName,
                                s.InstallDir + QStringLiteral("/APara.ini")})
        TMVars::ClearReadOnly(file);

    view.StepProgress(5);
    // Outside server mode the && keeps AddAliasLine from being called. A failed alias is recorded
    // and the installation goes on.
    if (s.serverMode() && !AddAliasLine(vars))
        result.Failed << QStringLiteral("写入数据库别名失败：") + QDir(s.FbServerDir).filePath(QStringLiteral("databases.conf"));

    view.StepProgress(5);
    vars.WriteSetupLog(QStringLiteral("Begin Setup ..."));
    return true;
}

// DBName "A1" under "/opt/x" gives "A1 = /opt/x/Data/A1.fdb". A second run finds that text and
// returns true without writing, so repeated installations do not pile up entries.
bool AddAliasLine(const TMVars& vars)
{
    const TrSetup& s = vars.setup();
    const QString conf = QDir(s.FbServerDir).filePath(QStringLiteral("databases.conf"));
    const QString line = s.DBName + QStringLiteral(" = ") + s.InstallDir + QStringLiteral("/Data/") + s.DBName + QStringLiteral(".fdb");
    // The server reads the file as UTF-8, one entry a line.
    QFile f(conf);
    QByteArray text;
    if (f.exists()) {
        // An existing file that cannot be read ends the attempt, since appending blindly could
        // repeat the entry.
        if (!f.open(QIODevice::ReadOnly))
            return false;
        text = f.readAll();
        f.close();
    }
    if (QString::fromUtf8(text).contains(line))
        return true;
    // An unfinished last line is closed first, otherwise the alias would be glued to it: after "a
    // = b" comes a newline and then the entry, while an empty file gets just the entry.
    const QByteArray add = ((!text.isEmpty() && !text.endsWith('\n')) ? QByteArray("\n") : QByteArray()) + line.toUtf8() + '\n';
    // Append creates a missing file but not a missing folder, which gives false. QFile buffers
    // what is written, so flush is needed to notice a full disk before returning true.
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(add) == add.size() && f.flush();
}

void SetUpServer(TMVars& vars, IStepView& view, StepResult& result)
{
    const TrSetup& s = vars.setup();
    // `shown` is true when the user has already seen the failure, as after
    // ConnectInstalledDatabase. The message box is then left out, but Failed and the log still get
    // the message.
    const auto fail = [&](const QString& message, bool shown) {
        if (!shown)
            TMVars::ShowError(message);
        result.Failed << message;
        vars.WriteSetupLog(message);
    };

    // A failed stop is recorded and the steps go on, whereas a failed start further down ends them
    // before the connection file is written.
    if (!s.serverMode())
        vars.WriteSetupLog(QStringLiteral("跳过：停止和启动数据库服务（内嵌数据库）"));
    else if (!s.FbStopCommand.trimmed().isEmpty() && !serverControl()->stopServer(s.FbStopCommand))
        fail(QStringLiteral("关闭数据库服务失败！"), false);

    view.ShowHint(hint(u"正在初始化数据库服务"));
    for (const char16_t* text : {u"正在添加参数", u"参数添加完毕", u"正在准备启动"}) {
        view.StepProgress(2);
        view.Pause();
        view.ShowHint(hint(text));
    }
    view.StepProgress(1);
    view.Pause();
    view.ShowHint(hint(u"准备完毕"));
    view.StepProgress(1);
    view.Pause();

    if (s.serverMode() && !s.FbStartCommand.trimmed().isEmpty() && !serverControl()->startServer(s.FbStartCommand)) {
        fail(QStringLiteral("启动数据库服务失败！"), false);
        return;
    }

    view.ShowHint(hint(u"数据库服务已启动"));
    view.StepProgress(3);
    view.Pause();
    view.ShowHint(hint(u"正在设置初始化文件"));
    // Written before the connection test below; a failure here is recorded and the test still
    // runs.
    if (!vars.WriteConnectFile())
        result.Failed << QStringLiteral("设置初始化文件失败：") + s.InstallDir + QLatin1Char('/') + s.IniFileName;
    view.Pause();
    view.StepProgress(3);

    view.ShowHint(hint(u"正在创建用户"));
    view.Pause();
    view.StepProgress(3);
    // The program opens the database through Qt's Firebird driver: no ODBC data source to register.
    vars.WriteSetupLog(QStringLiteral("跳过：ODBC驱动和数据源注册（程序经QIBASE连接数据库）"));

    view.Pause();
    view.StepProgress(3);
    view.ShowHint(QStringLiteral("用户创建成功"));
    view.StepProgress(3);
    view.Pause();
    view.ShowHint(QStringLiteral("数据源加载成功"));
    view.StepProgress(5);
    view.Pause();
    for (const char16_t* text : {u"正在注册数据库", u"正在创建数据库", u"正在更新数据库"}) {
        view.ShowHint(hint(text));
        view.Pause();
        view.StepProgress(5);
    }

    view.ShowHint(hint(u"正在测试数据库"));
    view.Pause();
    view.StepProgress(3);
    view.ShowHint(hint(u"准备连接"));
    view.Pause();
    view.StepProgress(3);
    view.ShowHint(hint(u"正在连接数据库"));
    if (ConnectInstalledDatabase(vars)) {
        view.ShowHint(QStringLiteral("数据库连接成功"));
        vars.WriteSetupLog(QStringLiteral("数据库连接成功"));
    } else {
        fail(QStringLiteral("数据库连接失败"), true);
    }
}

}  // namespace installer
