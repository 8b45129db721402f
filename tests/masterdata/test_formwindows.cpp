// Every window this executable's libraries register opens as a window of its own, whole and on the
// screen (see the header).
#include "shared/formwindows_test.h"
