#include "support/registerlibraries.h"

#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    // The query windows of the libraries, as placeholders.
    RegisterLibraryStandIns();
}
