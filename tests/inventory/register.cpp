/*
 * Registers the shared library, then the inventory one, for the tests.
 */
#include "support/registerlibraries.h"

#include "inventory/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    inventory::registerInventory();
}
