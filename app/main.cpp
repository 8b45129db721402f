// The main program: one executable that runs as the edition its own file name names.

#include <QApplication>

#include "core/heapsetting.h"
#include "core/startedpath.h"
#include "core/startup.h"
#include "core/tmvars_files.h"
#include "libraries.h"

int main(int argc, char* argv[])
{
    core::KeepHeapMapped();
    core::LoadLocalZoneOnce();
    // The edition and the program folder come from the name the program was started by.
    TMVarsFiles::SetProgramPath(StartedProgramPath(argc > 0 ? argv[0] : nullptr));

    QApplication app(argc, argv);
    registerProgramLibraries();
    return RunStartup();
}
