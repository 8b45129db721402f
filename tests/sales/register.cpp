#include "support/registerlibraries.h"

#include "sales/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    sales::registerSales();
}
