// The connection test: the installed program's data module, made here as the program's first start
// makes it, opens the edition's database (creating it when missing) and lets it go again.

#include <QSqlDatabase>

#include "core/globals.h"
#include "core/setup.h"
#include "core/tdm_f.h"
#include "core/tmvars.h"
#include "installer/setupvars.h"
#include "installer/steps.h"

namespace installer {

bool ConnectInstalledDatabase(const TMVars& vars)
{
    const QString keepProgram = ::TMVars::ProgramPath();
    const QString keepTitle = AppTitle();
    const ::TrSetup keepSetup = ::Setup;
    ::TMVars::SetProgramPath(vars.setup().programFile());
    bool open = false;
    {
        TDM_F dm;
        open = !dm.terminateRequested() && MVars && MVars->Connection().isOpen();
    }
    ::TMVars::SetProgramPath(keepProgram);
    SetAppTitle(keepTitle);
    ::Setup = keepSetup;
    return open;
}

}  // namespace installer
