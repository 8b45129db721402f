// The main program: one executable that runs as the edition its own file name names.

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/heapsetting.h"
#include "core/startup.h"
#include "core/tmvars_files.h"
#include "libraries.h"

int main(int argc, char* argv[])
{
    core::KeepHeapMapped();
    core::LoadLocalZoneOnce();
    // The edition and the program folder come from the name the program was started by: a link
    // keeps its own name and folder, so argv[0] is taken as it is, not the resolved file.
    QString started = QString::fromLocal8Bit(argv[0]);
    if (!started.contains(QLatin1Char('/'))) {
        // Found through PATH: take the folder where the shell found it.
        const QString found = QStandardPaths::findExecutable(started);
        if (!found.isEmpty())
            started = found;
    }
    TMVarsFiles::SetProgramPath(QFileInfo(started).absoluteFilePath());

    QApplication app(argc, argv);
    registerProgramLibraries();
    return RunStartup();
}
