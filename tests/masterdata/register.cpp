#include "support/registerlibraries.h"

#include "masterdata/register.h"

void registerLibraries()
{
    masterdata::registerMasterData();
}
