#include "support/registerlibraries.h"

#include "printing/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    printing::registerPrinting();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
