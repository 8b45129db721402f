#pragma once

namespace purchasing {
// Registers the purchasing windows in the form registry.
void registerPurchasing();
} // namespace purchasing
