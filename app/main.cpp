// The main program: one executable that runs as the edition its own file name names.

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include "admin/register.h"
#include "core/heapsetting.h"
#include "core/startup.h"
#include "core/tmvars.h"
#include "inventory/register.h"
#include "masterdata/register.h"
#include "purchasing/register.h"
#include "printing/register.h"
#include "sales/register.h"
#include "shared/register.h"

namespace {

// Each subsystem library registers its windows (FormRegistry) and fills its hooks (core/hooks) in
// one function of its own, called here before anything runs: shared::registerShared(), then one
// per library of the edition. A hook that no library filled tells the user its module is missing.
void registerLibraries()
{
    shared::registerShared();
    masterdata::registerMasterData();
    inventory::registerInventory();
    purchasing::registerPurchasing();
    sales::registerSales();
    admin::registerAdmin();
    printing::registerPrinting();
}

} // namespace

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
    TMVars::SetProgramPath(QFileInfo(started).absoluteFilePath());

    QApplication app(argc, argv);
    registerLibraries();
    return RunStartup();
}
