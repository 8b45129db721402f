#include "support/registerlibraries.h"

// The set-up program registers nothing: it has no hooks and opens no window of another library.
void registerLibraries() {}
