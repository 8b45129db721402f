// The quotation's saves on a real database: numbers, lines, one transaction, modifications.
#include "presales_fixture.h"

namespace PRADOMI_TEST_FILE {

TEST_F(PresalesTest, TheQuotationMemberNamesItsTableAndColumns)
{
    const presales::PresalesMember& m = presales::OutPriceMember();
    EXPECT_EQ(m.table, "aOutPrice");
    EXPECT_EQ(m.numberCol, "Price_No");
    EXPECT_EQ(m.stateCol, "Price_State");
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(presales::ColumnOfRole(presales::RoleOfColumn(c)), c);
    EXPECT_EQ(text("select count(*) from aOutPrice"), "0");
}

}  // namespace PRADOMI_TEST_FILE
