/*
 * Hands files, addresses and programs to the desktop or to detached processes, through one
 * replaceable object that callers reach with outside(). restartProgram goes through the virtual
 * startProgram, so an override of that method catches restarts too.
 */
#include "core/outside.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "core/tmvars_files.h"

namespace {
IOutside g_desktop;
IOutside* g_outside = &g_desktop;

QUrl outsideUrl(const QString& pathOrAddress)
{
    const QFileInfo fi(pathOrAddress);
    // An existing path wins over an address. Only the address is trimmed, so a file name keeps its
    // outer spaces.
    return fi.exists() ? QUrl::fromLocalFile(fi.absoluteFilePath()) : QUrl::fromUserInput(pathOrAddress.trimmed());
}
}  // namespace

bool IOutside::openDocument(const QString& pathOrAddress)
{
    if (pathOrAddress.trimmed().isEmpty())
        return false;
    const QUrl url = outsideUrl(pathOrAddress);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool IOutside::printFile(const QString& file)
{
    // The desktops have no common print verb; lp prints what CUPS can convert.
    return QFileInfo::exists(file) && QProcess::startDetached(QStringLiteral("lp"), {file});
}

bool IOutside::startProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool IOutside::restartProgram()
{
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself, which startProgram gets separately.
    if (!args.isEmpty())
        args.removeFirst();
    const bool started = startProgram(TMVarsFiles::ProgramPath(), args);
    // The zero timer lets this call return its result before the event loop runs quit.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return started;
}

IOutside* outside() { return g_outside; }

IOutside* setOutside(IOutside* o)
{
    IOutside* old = g_outside;
    g_outside = o ? o : &g_desktop;
    return old;
}
