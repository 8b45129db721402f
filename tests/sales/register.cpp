#include "support/registerlibraries.h"

#include "sales/register.h"
#include "shared/register.h"
#include "support/librarystandins.h"

void registerLibraries()
{
    shared::registerShared();
    sales::registerSales();
    // The query windows of the libraries not linked here, as placeholders.
    RegisterLibraryStandIns();
}
