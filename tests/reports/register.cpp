#include "support/registerlibraries.h"

#include "reports/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    reports::registerReports();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
