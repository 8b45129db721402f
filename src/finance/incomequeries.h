#pragma once
// The income and expense query windows in the form registry, and the six opener rows that open
// them in their modes (shared/launchers/financeopeners.h); the receivables and payables queries.

namespace finance {

void declareIncomeQueries();

} // namespace finance
