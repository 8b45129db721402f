// The main program: one executable that runs as the edition its own file name names.

#include <QApplication>

#include "core/globals.h"
#include "core/tdm_f.h"
#include "core/tmvars.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The edition and the program folder come from the name the program was started by:
    // a link keeps its own name and folder.
    TMVars::SetProgramPath(QString::fromLocal8Bit(argv[0]));
    SetAppTitle(QStringLiteral("诊所管理系统"));

    auto* dm = new TDM_F(&app);
    const bool ended = dm->terminateRequested();
    delete dm;
    return ended ? 1 : 0;
}
