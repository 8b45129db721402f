#include "support/registerlibraries.h"

#include "printing/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    printing::registerPrinting();
}
