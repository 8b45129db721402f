#include "core/tmvars.h"

#include <QDir>
#include <QFileInfo>
#include <QHostInfo>

static QString g_programPath;

void TMVars::SetProgramPath(const QString& path) { g_programPath = path; }

QString TMVars::ProgramPath() { return g_programPath; }

QString TMVars::GetExeBaseName()
{
    const QString name = QFileInfo(g_programPath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString TMVars::GetSysDir()
{
    // Stand-in for the Windows system folder: a writable folder under the program's data folder.
    return QFileInfo(g_programPath).absolutePath() + QStringLiteral("/Data/sys");
}

QString TMVars::GetWinDir() { return QFileInfo(g_programPath).absolutePath() + QStringLiteral("/Data"); }

void TMVars::SetOSFlag() { Setup.OSFlag = QLatin1Char('N'); }

QString TMVars::GetLocalIP() { return QStringLiteral("127.0.0.1"); }

QChar TMVars::PickDataDrive() { return QLatin1Char('C'); }

bool TMVars::IsLocalServer()
{
    const QString n = Setup.ServerName;
    return n == QLatin1String("(local)") || n == QLatin1String("127.0.0.1") || n == QLatin1String("localhost");
}
