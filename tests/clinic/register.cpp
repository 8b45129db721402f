#include "support/registerlibraries.h"

#include "clinic/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    clinic::registerClinic();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
