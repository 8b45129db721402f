#include "support/registerlibraries.h"

#include "admin/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    admin::registerAdmin();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
