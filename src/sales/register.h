#pragma once

namespace sales {

// The sales windows in the form registry and the sales routines in their hooks.
void registerSales();

} // namespace sales
