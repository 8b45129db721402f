#include "support/registerlibraries.h"

#include "presales/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    presales::registerPresales();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
