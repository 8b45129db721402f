#include "support/registerlibraries.h"

// The schema objects under test are the core's; no library of this area is linked yet.
void registerLibraries() {}
