#pragma once

namespace presales {
// Registers the pre-sales library's windows (quotations, contracts, reservations) and fills its hooks.
void registerPresales();
} // namespace presales
