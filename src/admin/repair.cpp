#include "admin/repair.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/msghost.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars.h"

namespace admin {
namespace {

// Runs a configured service command to its end; true when there is none or it succeeded.
bool runServiceCommand(const QString& key)
{
    if (TMVars::IsEmbeddedServerName(Setup.ServerName))
        return true;
    const QStringList parts = QProcess::splitCommand(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), key, QString()));
    if (parts.isEmpty())
        return true;
    QProcess p;
    p.start(parts.first(), parts.mid(1));
    return p.waitForStarted(10000) && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
           && p.exitCode() == 0;
}

}  // namespace

void CheckFbDataFile(const QString& serverDir)
{
    const QString name = Setup.DBName.toLower();
    const QString file = TMVars::EmbeddedDbFile(name);
    if (!QFileInfo::exists(file))
        TMVars::ShowWarning(QStringLiteral("严重错误：数据库文件 ") + file + QStringLiteral(" 丢失！\n 提示：将最新备份的数据库文件名改为") + name
                            + QStringLiteral("，扩展名改为fdb，复制到") + Setup.AppPath + QStringLiteral("Data下再试！"));
    if (serverDir.isEmpty())
        return;
    const QString conf = TMVars::JoinPath(serverDir, QStringLiteral("databases.conf"));
    const QString line = name + QStringLiteral(" = ") + file;
    // The server reads the file as UTF-8 bytes.
    QFile f(conf);
    const bool exists = f.exists();
    QString text;
    if (exists && f.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(f.readAll());
        f.close();
    }
    if (exists && text.split(QLatin1Char('\n')).contains(line))
        return;
    const QByteArray add = (exists ? QByteArray() : QByteArray("# aliases\n"))
                           + ((exists && !text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) ? "\n" : "") + line.toUtf8() + "\n";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(add) != add.size() || !f.flush())
        TMVars::ShowWarning(QStringLiteral("无法写入数据库别名文件 ") + conf + QStringLiteral("，请在其中加入一行：\n") + line);
}

bool StopFbService()
{
    if (runServiceCommand(QStringLiteral("FbStopCommand")))
        return true;
    TMVars::ShowError(QStringLiteral("关闭数据库服务失败！"));
    return false;
}

bool StartFbService()
{
    if (runServiceCommand(QStringLiteral("FbStartCommand")))
        return true;
    TMVars::ShowError(QStringLiteral("启动数据库服务失败！"));
    return false;
}

namespace {

void repairFb(QDialog* dialog)
{
    // The server's configuration folder, unless the program is told of another one.
    QString serverDir = TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("FbServerDir"), QString());
    if (serverDir.isEmpty())
        TMVars::GetFbServerDir(serverDir);
    CheckFbDataFile(serverDir);
    StopFbService();
    if (!StartFbService())
        TMVars::ShowError(QStringLiteral("修复失败,请重新安装本软件！"));
    else if (messageHost()->messageBox(MsgKind::AskYesNo, QStringLiteral("询问"), QStringLiteral("修复完毕，继续登录本软件吗？"))
             == IDYES)
        outside()->restartProgram();
    if (dialog)
        dialog->reject();
}

void repairMs(QDialog* dialog)
{
    if (TMVars::AskYesNo(QStringLiteral("确实要进行系统修复吗？\n注：系统修复一般使用于SQL服务无法正常启动需要重新安装SQL的情况。")) == IDNO
        || TMVars::AskWarning(QStringLiteral("警告：此操作将卸载数据库引擎，以便于重新安装，继续吗？")) == IDNO)
        return;
    // No database engine is installed on this computer to be taken off: say so, and go on.
    if (!TMVars::DeleteSqlServerReg()) {
        TMVars::ShowWarning(QStringLiteral("本计算机上没有可卸载的数据库引擎，未做任何修改。"));
        return;
    }
    TMVars::ShowInfo(QStringLiteral("卸载完毕！请重启计算机，然后备份") + Setup.AppPath
                     + QStringLiteral("Data下的文件，再重新运行安装程序"));
    if (dialog)
        dialog->reject();
}

}  // namespace

void RepairDatabase(QWidget* login) { core::ForEngine(&repairFb, &repairMs)(qobject_cast<QDialog*>(login)); }

void ConfigTool(QWidget*)
{
    // The SQL Server client here is unixODBC with FreeTDS, configured by its files: no tool to run.
}

}  // namespace admin
