#pragma once
// The path a program was started by, for its edition and folder: a link keeps its own name and
// folder, so argv[0] is taken as it stands rather than the file it resolves to. Only when argv[0]
// names no file (an exec with a made-up name) does the running file itself serve.

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

inline QString StartedProgramPath(const char* argv0)
{
    QString started = QString::fromLocal8Bit(argv0 ? argv0 : "");
    if (!started.isEmpty() && !started.contains(QLatin1Char('/'))) {
        // Found through PATH: take the folder where the shell found it.
        const QString found = QStandardPaths::findExecutable(started);
        if (!found.isEmpty())
            started = found;
    }
    if (started.isEmpty() || !QFileInfo::exists(started))
        started = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(started).absoluteFilePath();
}
