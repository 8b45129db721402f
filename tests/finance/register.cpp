#include "support/registerlibraries.h"

#include "finance/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    finance::registerFinance();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
