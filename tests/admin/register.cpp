#include "support/registerlibraries.h"

#include "admin/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    admin::registerAdmin();
}
