#pragma once
// What the purchasing windows declare for the generic steps of shared: the reopeners' facts and
// the query windows' launch rows. Called by registerPurchasing().

namespace purchasing {
void declarePurchasing();
} // namespace purchasing
