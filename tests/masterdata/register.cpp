#include "support/registerlibraries.h"

#include "masterdata/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    masterdata::registerMasterData();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
