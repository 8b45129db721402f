/*
 * Fills the settings record from the path the program was started by and does the file work of an
 * installation with it. The order matters: SetEdition supplies the subfolder name that
 * ReadServerSettings and SetInstallRoot build on, and SetInstallRoot must have run before the log
 * or the connection file is written, as both lie in InstallDir. User messages all pass through the
 * message host.
 */
#include "installer/setupvars.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QWidget>

#include "core/inifile.h"
#include "core/msghost.h"
#include "core/tmvars_files.h"
#include "installer/editions.h"

namespace installer {

void TMVars::ShowInfo(const QString& text) { messageHost()->messageBox(MsgKind::Info, QStringLiteral("提示"), text); }
void TMVars::ShowWarning(const QString& text) { messageHost()->messageBox(MsgKind::Warning, QStringLiteral("警告"), text); }
void TMVars::ShowError(const QString& text) { messageHost()->messageBox(MsgKind::Error, QStringLiteral("出错"), text); }
int TMVars::AskYesNo(const QString& text) { return messageHost()->messageBox(MsgKind::AskYesNo, QStringLiteral("询问"), text); }

void TMVars::InitInstallDefaults(const QString& startedPath)
{
    const QFileInfo started(startedPath);
    // The folder and name as started: a link named "Setup_" + code keeps both.
    m_setup.SetupPath = started.absoluteFilePath();
    m_setup.SourceDir = started.absolutePath() + QLatin1Char('/');
    m_setup.SetupExeName = started.fileName();
    m_setup.ComputerName = QSysInfo::machineHostName();
    m_setup.OsName = QSysInfo::prettyProductName();
    // SetEdition needs the started name set above, and ReadServerSettings needs both SourceDir and
    // the subfolder that SetEdition fills in.
    SetEdition(EditionCodeOf(m_setup.SetupExeName));
    ReadServerSettings();
}

// InstallDir is not recomputed here, so after a change of edition SetInstallRoot has to run again.
void TMVars::SetEdition(const QString& code)
{
    m_setup.EditionCode = code;
    m_setup.EditionName = EditionNameOf(code);
    m_setup.IniFileName = code + QStringLiteral(".ini");
    m_setup.DataFileName = code + QStringLiteral(".fdb");
    m_setup.ProgramSubDir = QStringLiteral("/FB_") + code;
    m_setup.DBName = code;
}

void TMVars::ReadServerSettings()
{
    // SourceDir already ends in "/", so mid(1) drops the leading one of the subfolder:
    // "/media/pkg/" and "/FB_velmora" give "/media/pkg/FB_velmora/APara.ini".
    const IniFile apara(m_setup.SourceDir + m_setup.ProgramSubDir.mid(1) + QStringLiteral("/APara.ini"));
    const QString section = QStringLiteral("LocalPara");
    m_setup.FbServerDir = apara.readString(section, QStringLiteral("FbServerDir"));
    m_setup.FbStopCommand = apara.readString(section, QStringLiteral("FbStopCommand"));
    m_setup.FbStartCommand = apara.readString(section, QStringLiteral("FbStartCommand"));
}

QString TMVars::DefaultRoot() { return QDir::homePath() + QStringLiteral("/ZlqSoft"); }

void TMVars::SetInstallRoot(const QString& root)
{
    QString typed = QDir::fromNativeSeparators(root.trimmed());
    // Only the user's own home is expanded: "~/soft" becomes the home folder plus "/soft", while
    // "~bob" stays an ordinary folder name.
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        typed = QDir::homePath() + typed.mid(1);
    // A relative path is resolved against the current folder, and so is blank text; DefaultRoot is
    // not applied here.
    QString r = QDir::cleanPath(QDir(typed).absolutePath());
    // cleanPath leaves a trailing slash only on "/". Cutting it makes r empty, so InstallDir
    // becomes "/FB_velmora" and RootDir "/", without doubled slashes.
    if (r.endsWith(QLatin1Char('/')))
        r.chop(1);  // the file system's root itself
    m_setup.InstallDir = r + m_setup.ProgramSubDir;
    m_setup.RootDir = r + QLatin1Char('/');
}

bool TMVars::ConfirmQuit() const
{
    const QString question = QStringLiteral("要退出程序吗？");
    const QString text = m_setup.SetupExeName.contains(QLatin1String("Setup"))
                             ? QStringLiteral("安装尚未完成，") + question
                             : question;
    return AskYesNo(text) == IDYES;
}

void TMVars::WriteSetupLog(const QString& message) const
{
    const QString file = m_setup.InstallDir + QStringLiteral("/Dblog.dat");
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The header is built only while the log does not exist yet; afterwards an empty one is
    // passed.
    const QString header = QFileInfo::exists(file)
                               ? QString()
                               : QStringLiteral("/*****CreateTime：") + now + QStringLiteral("//CompanyID：")
                                     + QStringLiteral("//Computer:") + m_setup.ComputerName
                                     + QStringLiteral("//DBServer:") + m_setup.ServerName + QStringLiteral("*****/");
    if (!TMVarsFiles::AppendLine(header, now, file))
        return;
    TMVarsFiles::AppendLine(QString(), QStringLiteral("  ") + m_setup.SetupExeName + QStringLiteral(": ") + message, file);
}

bool TMVars::CopyFolder(const QString& source, const QString& target) const
{
    const QString from = QDir::cleanPath(source);
    if (!QFileInfo(from).isDir()) {
        ShowWarning(from + QStringLiteral(" 目录丢失！请将安装程序拷贝到硬盘，然后在硬盘运行安装程序重新安装！(W98)"));
        return false;
    }
    const QDir base(from);
    if (!QDir().mkpath(target))
        return false;
    // A failed entry does not stop the copy: the loop goes on with the rest, and the result only
    // tells that something failed.
    bool ok = true;
    // Links to folders are not followed, so they arrive as entries of their own. The System flag
    // also lists links whose target is missing.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        const QString to = target + QLatin1Char('/') + base.relativeFilePath(entry.filePath());
        // This test must come before isDir, which looks through a link and would turn a linked
        // folder into a real, empty one.
        if (entry.isSymLink()) {
            // The packaged program stays where the package put it: the installed name links to it,
            // so a package upgrade reaches every installed edition.
            const QString points = entry.canonicalFilePath();
            // QFile::link does not replace an existing file, so the old link has to go first. A
            // source link that leads nowhere has an empty canonical path and counts as a failure.
            QFile::remove(to);
            ok = !points.isEmpty() && QFile::link(points, to) && ok;
        } else if (entry.isDir()) {
            ok = QDir().mkpath(to) && ok;
        } else if (!QFileInfo::exists(to)) {
            ok = QFile::copy(entry.filePath(), to) && ok;
        }
    }
    return ok;
}

void TMVars::CopyFileLogged(const QString& source, const QString& target) const
{
    // QFile::copy refuses an existing target, hence the removal. The caller gets no result; a
    // failure shows only in the log.
    QFile::remove(target);
    QFile from(source);
    if (!from.copy(target))
        WriteSetupLog(source + QStringLiteral(" -> ") + target + QStringLiteral(": ") + from.errorString());
}

void TMVars::ClearReadOnly(const QString& file)
{
    // Adds the owner's write bit and keeps the others. QFile::copy carries permissions over, so a
    // file copied from a read-only source needs this before it can be changed.
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
}

bool TMVars::WriteConnectFile() const
{
    const QString path = m_setup.InstallDir + QLatin1Char('/') + m_setup.IniFileName;
    IniFile ini(path);
    if (!ini.exists()) {
        ShowInfo(QStringLiteral("初始化文件") + path + QStringLiteral("不存在"));
        return false;
    }
    ini.writeString(QStringLiteral("Connect"), QStringLiteral("DS"), m_setup.ServerName);
    ini.writeString(QStringLiteral("Connect"), QStringLiteral("DN"), m_setup.DBName);
    // With nothing modified there is nothing to save, and that counts as success.
    return !ini.isModified() || ini.save();
}

void TMVars::FocusButton(QWidget* control, bool select)
{
    if (!control)
        return;
    // Enabling comes first because a disabled widget does not accept the focus.
    control->setEnabled(true);
    control->setFocus();
}

}  // namespace installer
