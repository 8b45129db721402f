// The settlement engine of customer receipts and supplier payments, driven headless on the
// embedded database: one table of cases run for both sides.
#include "finance_fixture.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

class Settlement : public FinanceDb, public ::testing::WithParamInterface<Side> {};

TEST_P(Settlement, TheFixtureLaysOpenDocuments)
{
    addDocument(GetParam(), "D1", GetParam() == Side::Receipt ? "C1" : "S1", 100);
    EXPECT_EQ(docState(GetParam(), "D1"), "100.00 0.00 5");
    EXPECT_EQ(ledger(GetParam()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Settlement, ::testing::Values(Side::Receipt, Side::Payment),
                         [](const auto& info) { return info.param == Side::Receipt ? "Receipt" : "Payment"; });

} // namespace PRADOMI_TEST_FILE
