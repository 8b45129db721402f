#include "core/tzlvar.h"

#include "core/procinstall.h"

// The Firebird procedure steps: each drops and re-creates its part of the installation list.
bool TZlVar::CreateProceduresFB() { return procinstall::runFbStep(QStringLiteral("CreateProceduresFB")); }
bool TZlVar::CreateAuditorProceduresFB() { return procinstall::runFbStep(QStringLiteral("CreateAuditorProceduresFB")); }
bool TZlVar::CreateOutMemoProceduresFB() { return procinstall::runFbStep(QStringLiteral("CreateOutMemoProceduresFB")); }
