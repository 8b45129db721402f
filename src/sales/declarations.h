#pragma once
// What the sales windows declare for the generic steps of shared: the sales-out reopener's facts
// and the outbound queries' launch rows. Called by registerSales().

namespace sales {
void declareSales();
} // namespace sales
