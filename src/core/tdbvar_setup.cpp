// Local settings: "APara.ini" and the edition connection file.

#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"

#include <QDir>
#include <QFileInfo>

#include "core/globals.h"
#include "core/inifile.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/stagedfile.h"
#include "core/tmvars.h"

namespace {

// Moves local settings between global objects and two INI files in Setup.AppPath, one of them
// named after Setup.ExeName. LoadLocalSetup takes APara.ini first and the connection file second,
// because the back-end kind is asked for in between and decides how the server name is spelled.
// SaveLocalSetup and SaveServerName write values from the same globals back, while the ReadAPara,
// WriteAPara and StageAPara routines serve given keys without touching the globals. Neither file
// is created here; a write whose file is absent is dropped. AppPath is joined without a separator,
// so it must already end in one.
QString aparaPath() { return Setup.AppPath + QStringLiteral("APara.ini"); }

QString connectionFilePath() { return Setup.AppPath + Setup.ExeName + QStringLiteral(".ini"); }

void showInfo(const QString& text)
{
    // The message host stands in while MVars is null, so LoadLocalSetup can report a missing file
    // either way.
    if (MVars)
        MVars->ShowInfo(text);
    else
        messageHost()->messageBox(MsgKind::Info, QStringLiteral("提示"), text);
}

void showWarning(const QString& text)
{
    if (MVars)
        MVars->ShowWarning(text);
    else
        messageHost()->messageBox(MsgKind::Warning, QStringLiteral("警告"), text);
}

} // namespace

QString TDBVarSetup::ReadHoldIni(const QString& key, const QString& def)
{
    return ReadAPara(QStringLiteral("Hold"), key, def);
}

QString TDBVarSetup::ReadAPara(const QString& section, const QString& key, const QString& def)
{
    // The installation provides the file; without it every read is empty, not the default.
    const IniFile ini(aparaPath());
    if (!ini.exists())
        return {};
    return ini.readString(section, key, def);
}

void TDBVarSetup::WriteHoldIni(const QString& key, const QString& value)
{
    WriteAPara(QStringLiteral("Hold"), key, value);
}

void TDBVarSetup::WriteAPara(const QString& section, const QString& key, const QString& value)
{
    WriteAPara({{section, key, value}});
}

namespace {

// APara.ini with the values written in (not yet saved); false when the file does not exist: the
// program never creates "APara.ini".
bool aparaWith(const QList<TDBVarSetup::AParaValue>& values, IniFile& ini)
{
    if (!ini.exists())
        return false;
    for (const TDBVarSetup::AParaValue& v : values)
        ini.writeString(v.section, v.key, v.value);
    // True says only that the file was there: an empty list, or values equal to the stored ones,
    // also end here, which is why StageAPara asks isModified() as well.
    return true;
}

}  // namespace

void TDBVarSetup::WriteAPara(const QList<AParaValue>& values)
{
    IniFile ini(aparaPath());
    if (aparaWith(values, ini))
        ini.save();
}

std::unique_ptr<StagedFile> TDBVarSetup::StageAPara(const QList<AParaValue>& values)
{
    IniFile ini(aparaPath());
    if (!aparaWith(values, ini) || !ini.isModified())
        return nullptr;
    // The staged file carries the complete contents of APara.ini, not just the keys passed in.
    return std::make_unique<StagedFile>(aparaPath(), ini.bytes());
}

bool TDBVarSetup::LoadLocalSetup()
{
    const QString apara = aparaPath();
    IniFile ini(apara);
    if (ini.exists()) {
        CurOperator.ImeName = ini.readString(QStringLiteral("Para"), QStringLiteral("ImeName"));
        TDBVarUnit::CurComUnit_ID = ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd1"));
        // A blank unit falls back to "1" only while the file exists; the branch for a missing file
        // leaves the unit empty.
        if (TDBVarUnit::CurComUnit_ID.trimmed().isEmpty())
            TDBVarUnit::CurComUnit_ID = QStringLiteral("1");
        Setup.BakPath = ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd4"));
        Setup.DBType = ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd5"));
        Setup.BackBmp = ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd6"));
        Setup.BackBmpLink = ini.readString(QStringLiteral("Hold"), QStringLiteral("BackBmpLink"));
        Setup.AutoBakPath = ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd7"));
        // Only Firebird resolves "*" to a picture in AppPath; elsewhere the star is kept.
        // SaveLocalSetup writes the value held in Setup, so the resolved path can replace the star
        // in the file.
        if (Setup.BackBmp == QLatin1String("*") && Setup.isFirebird())
            Setup.BackBmp = Setup.AppPath + QStringLiteral("back.jpg");
        // Drive letters mean nothing here: the default backup folder lies in the data folder.
        if (Setup.BakPath.isEmpty())
            Setup.BakPath = Setup.AppPath + QStringLiteral("Data/1-zlq");
        // Must follow the BakPath default: with both keys empty, both folders become AppPath +
        // "Data/1-zlq".
        if (Setup.AutoBakPath.isEmpty())
            Setup.AutoBakPath = Setup.BakPath;
        // One level only; a path written on another system (such as "D:\1-zlq") is not a folder
        // here and is left to the backup commands to report.
        if (QDir::isAbsolutePath(Setup.BakPath) && !QFileInfo(Setup.BakPath).isDir())
            QDir().mkdir(Setup.BakPath);
    } else {
        // Not fatal: the globals are emptied so that no earlier values survive, and loading goes
        // on to the connection file.
        showInfo(QStringLiteral("初始化文件") + apara + QStringLiteral("不存在"));
        CurOperator.ImeName.clear();
        TDBVarUnit::CurComUnit_ID.clear();
        Setup.BakPath.clear();
        Setup.DBType.clear();
        Setup.BackBmp.clear();
        Setup.BackBmpLink.clear();
        Setup.AutoBakPath.clear();
    }

    const bool fb = Setup.isFirebird();
    const QString prefix = fb ? QStringLiteral("FB_") : QStringLiteral("SM_");
    const QString localServer = fb ? QStringLiteral("127.0.0.1") : QStringLiteral("(local)");

    const QString conn = connectionFilePath();
    IniFile connIni(conn);
    if (!connIni.exists()) {
        showInfo(QStringLiteral("配置文件") + conn + QStringLiteral("不存在，请检查程序运行位置是否正确？") +
                 QLatin1Char('\n') + QStringLiteral("正确位置应该在 安装盘符:\\ZlqSoft\\") + prefix +
                 Setup.ExeName + QStringLiteral("下") + QLatin1Char('\n') + QStringLiteral("如不正确，请将") +
                 Setup.ExeName + QStringLiteral(".exe") + QStringLiteral("复制到正确位置下"));
        // ServerName, DBName, DBUser and DBPwd keep their former values on this path.
        return false;
    }

    Setup.ServerName = connIni.readString(QStringLiteral("Connect"), QStringLiteral("DS"));
    if (!fb && Setup.ServerName == QLatin1String("127.0.0.1"))
        Setup.ServerName = QStringLiteral("(local)");
    else if (fb && Setup.ServerName == QLatin1String("(local)"))
        Setup.ServerName = QStringLiteral("127.0.0.1");
    // Stored before the blank check, so a blank name stays blank in the file and the default set
    // below is not written by this call. The result is ignored: a failed write does not stop
    // loading.
    SaveServerName();
    if (Setup.ServerName.trimmed().isEmpty()) {
        showWarning(QStringLiteral("配置文件的服务器名称为空，默认以本机运行！"));
        Setup.ServerName = localServer;
    }
    Setup.DBName = connIni.readString(QStringLiteral("Connect"), QStringLiteral("DN"));

    if (fb) {
        Setup.DBUser.clear();
        Setup.DBPwd.clear();
    } else {
        Setup.DBUser = QStringLiteral("sa");
        // ReadDbPassword gives an empty text when "kes.dll" is missing.
        Setup.DBPwd = MVars ? MVars->ReadDbPassword(Setup.AppPath + QStringLiteral("kes.dll")) : QString();
    }
    return true;
}

void TDBVarSetup::SaveLocalSetup()
{
    const QString apara = aparaPath();
    IniFile ini(apara);
    if (!ini.exists()) {
        showInfo(QStringLiteral("初始化文件") + apara + QStringLiteral("不存在"));
        return;
    }
    // Hd5, the source of DBType, is left out, so the file keeps the value it had.
    ini.writeString(QStringLiteral("Para"), QStringLiteral("ImeName"), CurOperator.ImeName);
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd1"), TDBVarUnit::CurComUnit_ID);
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd4"), Setup.BakPath);
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd6"), Setup.BackBmp);
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("BackBmpLink"), Setup.BackBmpLink);
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd7"), Setup.AutoBakPath);
    // The whole file in one write: a failure leaves the old one intact.
    ini.save();
}

bool TDBVarSetup::SaveServerName()
{
    const QString conn = connectionFilePath();
    IniFile ini(conn);
    // False covers both a missing file and a failed write; only the missing file brings a message
    // from here.
    if (!ini.exists()) {
        showInfo(QStringLiteral("初始化文件") + conn + QStringLiteral("不存在"));
        return false;
    }
    ini.writeString(QStringLiteral("Connect"), QStringLiteral("DS"), Setup.ServerName);
    // A file that cannot be written is not reported as saved.
    return ini.save();
}
