/*
 * Builds a throwaway program folder and points the global program path at it, keeping the previous
 * path and title to put back. Files are written before the path is switched, so code that follows
 * the path finds them complete. Objects that overlap must go in reverse order of creation, or an
 * outdated path is restored.
 */
#include "support/programfolder.h"

#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "core/tmvars_files.h"

TempProgramFolder::TempProgramFolder() : TempProgramFolder(Options()) {}

TempProgramFolder::TempProgramFolder(const Options& o)
{
    m_previousProgram = TMVarsFiles::ProgramPath();
    m_previousTitle = AppTitle();
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    if (o.withAPara) {
        writeBytes(QStringLiteral("APara.ini"),
                   QStringLiteral("[Hold]\r\nHd5=%1\r\nHd1=%2\r\n").arg(o.dbType, o.unit).toLocal8Bit());
    }
    if (o.withConnectionFile) {
        writeBytes(o.edition + QStringLiteral(".ini"),
                   QStringLiteral("[Connect]\r\nDS=%1\r\nDN=%2\r\n").arg(o.server, o.dbName).toLocal8Bit());
    }
    // The path set is that of the executable, folder plus edition, and not the folder alone.
    TMVarsFiles::SetProgramPath(path() + o.edition);
}

TempProgramFolder::~TempProgramFolder()
{
    // This body runs before m_dir is destroyed, so the global path has left the folder by the time
    // it is deleted.
    TMVarsFiles::SetProgramPath(m_previousProgram);
    SetAppTitle(m_previousTitle);
}

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

QString TempProgramFolder::file(const QString& name) const { return path() + name; }

void TempProgramFolder::writeBytes(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray TempProgramFolder::readBytes(const QString& name) const
{
    QFile f(file(name));
    // A file that can't be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
