#include "support/registerlibraries.h"

// The core alone: every hook stays unset, so a call of a missing routine shows as the program
// without its module would show it.
void registerLibraries() {}
