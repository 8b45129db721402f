#include "core/tzlvar.h"

// The procedure scripts arrive with the stored-procedure work; until then each step has nothing
// to install and succeeds.
bool TZlVar::CreateProceduresFB() { return true; }
bool TZlVar::CreateAuditorProceduresFB() { return true; }
bool TZlVar::CreateOutMemoProceduresFB() { return true; }
