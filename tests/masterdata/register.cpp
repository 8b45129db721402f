#include "support/registerlibraries.h"

#include "masterdata/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    masterdata::registerMasterData();
}
