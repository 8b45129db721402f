#include "support/registerlibraries.h"

#include "repair/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    repair::registerRepair();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
