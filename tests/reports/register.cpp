#include "support/registerlibraries.h"

#include "inventory/register.h"
#include "reports/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    reports::registerReports();
    inventory::registerInventory();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
