/*
 * Registers the shared, purchasing and printing libraries in that order for the test program.
 */
#include "support/registerlibraries.h"

#include "printing/register.h"
#include "purchasing/register.h"
#include "shared/register.h"

void registerLibraries()
{
    shared::registerShared();
    purchasing::registerPurchasing();
    printing::registerPrinting();
}
