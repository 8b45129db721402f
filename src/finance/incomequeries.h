#pragma once
// The income and expense query windows in the form registry, and the six opener rows that open
// them in their modes (shared/launchers/financeopeners.h); the receivables and payables queries,
// the receipt and payment query windows and the client receipts summary, which their launchers
// open by class name.

namespace finance {

void declareIncomeQueries();
void declarePaymentQueries();

} // namespace finance
