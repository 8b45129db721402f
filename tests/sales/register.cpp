#include "support/registerlibraries.h"

// The sales library registers no window yet: its save engine is called directly.
void registerLibraries() {}
