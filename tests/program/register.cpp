#include "support/registerlibraries.h"

#include "libraries.h"

// Every library, registered as the program registers them.
void registerLibraries() { registerProgramLibraries(); }
