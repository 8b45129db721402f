#include "support/registerlibraries.h"

#include "purchasing/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    purchasing::registerPurchasing();
}
