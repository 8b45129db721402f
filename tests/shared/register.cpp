#include "support/registerlibraries.h"

#include "shared/register.h"

void registerLibraries() { shared::registerShared(); }
