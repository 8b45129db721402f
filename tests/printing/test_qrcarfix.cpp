// The repair order printouts and the vehicle purchase order on a keltrix database: the order
// written through the repair-order procedures, printed through the print entry and the hook.
#include "builders_fixture.h"

#include "printing/builders/tqrcarfix1_f.h"
#include "printing/builders/tqrcarfix_f.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class QRCarFix : public BuilderTest {
protected:
    QRCarFix() : BuilderTest(QStringLiteral("keltrix")) {}
};

// The fixture's order: three service lines, one consigned, 1,250.5 of fees, accessories "1010".
TEST_F(QRCarFix, FixtureWritesTheRepairOrderThroughItsProcedures)
{
    ASSERT_TRUE(savedRepairOrder());
    const QString fixId = RepairFixId(QStringLiteral("WX0001"));
    ASSERT_FALSE(fixId.isEmpty());
    EXPECT_DOUBLE_EQ(RepairFeeSum(fixId), 1250.5);
    EXPECT_EQ(sqlrows::text(db, "select count(*) from V_bCarSubFix where Fix_No='WX0001' and IsConSign='Y'"), QStringLiteral("1"));
    EXPECT_EQ(sqlrows::text(db, "select FollowSlave from V_bCarFix where Fix_No='WX0001'"), QStringLiteral("1010"));
    EXPECT_EQ(RepairFixId(QStringLiteral("NONE")), QString());
    EXPECT_DOUBLE_EQ(RepairFeeSum(QString()), 0);
}

TEST_F(QRCarFix, AccessoryMarksOfAFlagText)
{
    ASSERT_EQ(AccessoryCaptions().size(), 34);
    EXPECT_EQ(AccessoryCaptions().first(), QStringLiteral("大灯"));
    EXPECT_EQ(AccessoryCaptions().last(), QStringLiteral("右后商标"));
    QString marks;
    for (int n = 1; n <= 6; ++n)
        marks += AccessoryMark(QStringLiteral("1010"), n);
    EXPECT_EQ(marks, QStringLiteral("OXOXXX"));
}

} // namespace PRADOMI_TEST_FILE
