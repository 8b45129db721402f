// A client's points cleared on his latest sales-out stay cleared: sales of 50 and 30 points
// cleared to 0, then the latest sale re-saved, its first line deleted or the sale deleted whole,
// on the embedded database through the change save and the delete routines.
#include <gtest/gtest.h>

#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "outchange_fixture.h"
#include "sales/outlinedelete.h"
#include "sales/pointsclearing.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

class PointsClearing : public OutChangeDb {
protected:
    void SetUp() override
    {
        OutChangeDb::SetUp();
        first = saveNew(pointsSale("50", {line("G2", "1", "20", "20")}));
        latest = saveNew(pointsSale("30", {line("G3", "1", "5", "5"), line("G4", "1", "5", "5")}));
        // As the clearing stores it: the client's latest header lowered by his whole balance.
        ASSERT_EQ(balance(), 80);
        ASSERT_EQ(write({"update aOutMemo set Balance_Integral = Balance_Integral - 80 where OutBase_No = '" + latest
                         + "' and RowNo = 1"}),
                  QString());
        ASSERT_EQ(balance(), 0);
    }

    static SalesOutDraft pointsSale(const QString& points, const QList<DocLine>& lines)
    {
        SalesOutDraft d = sale();
        d.lines = lines;
        d.oRealAmt = QStringLiteral("0");
        d.individualIntegral = points;
        d.balanceIntegral = points;
        return d;
    }

    // The client's points balance, as the sales window and the points query sum it.
    long long balance()
    {
        return count("select cast(coalesce(sum(Balance_Integral), 0) as integer) from aOutMemo where Client_ID2 = 'C1' "
                     "and ComUnit_ID = '01' and RowNo = 1");
    }
    long long headerPoints(const QString& no)
    {
        return count("select cast(coalesce(sum(Balance_Integral), 0) as integer) from aOutMemo where OutBase_No = '" + no
                     + "' and RowNo = 1");
    }
    QString orderOf(const QString& no, int row)
    {
        return one("select Order_ID from aOutMemo where OutBase_No = '" + no + "' and RowNo = " + QString::number(row));
    }

    QString first, latest;
};

TEST_F(PointsClearing, AReSaveKeepsTheClearingWhateverTheWindowShows)
{
    struct Case {
        const char* what;
        const char* earned;    // the points box after the edit
        const char* shown;     // 本次结余分 as the window saves it
        long long balance;     // the client's balance afterwards
    };
    const Case cases[] = {
        {"unchanged, the stored balance shown", "30", "-50", 0},
        {"a line edit: the window recomputes from the points boxes", "30", "30", 0},
        {"a line edit earning 3 more", "33", "33", 3},
        {"a line edit spending 4", "26", "26", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalesOutDraft d = loaded(latest, pointsSale("30", {}));
        d.individualIntegral = QString::fromLatin1(c.earned);
        d.balanceIntegral = QString::fromLatin1(c.shown);
        ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(headerPoints(first), 50);
        // The next case starts from the cleared state again.
        ASSERT_EQ(write({"update aOutMemo set Individual_Integral = 30, Balance_Integral = -50 where OutBase_No = '" + latest
                         + "' and RowNo = 1"}),
                  QString());
    }
}

TEST_F(PointsClearing, StoredClearingIsTheHeadersBalanceLessItsOwnPoints)
{
    EXPECT_EQ(StoredPointsClearing("01", latest), -80);
    EXPECT_EQ(StoredPointsClearing("01", first), 0);
    EXPECT_EQ(StoredPointsClearing("01", "none"), 0);
}

TEST_F(PointsClearing, DeletesMoveTheClearingToTheClientsLatestRemainingHeader)
{
    // Its first line: the document keeps a header (its second line), which takes the clearing; its
    // own 30 points went with the line that carried them.
    ASSERT_TRUE(DeleteOutLine("01", OutLineRow{orderOf(latest, 1), latest}));
    EXPECT_EQ(headerPoints(latest), -80);
    EXPECT_EQ(headerPoints(first), 50);
    EXPECT_EQ(balance(), -30);
    // Then the whole document: the earlier sale holds the clearing, 50 − 80.
    msgs.answer(IDYES);
    ASSERT_TRUE(AskDeleteOutDocument("01", OutDocRow{latest, QStringLiteral("出库单")}));
    EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = '" + latest + "'"), 0);
    EXPECT_EQ(headerPoints(first), -30);
    EXPECT_EQ(balance(), -30);
}

TEST_F(PointsClearing, DeletingTheWholeSaleLeavesTheClearingOnTheEarlierOne)
{
    msgs.answer(IDYES);
    ASSERT_TRUE(AskDeleteOutDocument("01", OutDocRow{latest, QStringLiteral("出库单")}));
    EXPECT_EQ(headerPoints(first), -30);
    EXPECT_EQ(balance(), -30);
}

TEST_F(PointsClearing, DeletesWithoutAClearingMoveNothing)
{
    // A later line of the holder and the earlier sale carry no clearing.
    ASSERT_TRUE(DeleteOutLine("01", OutLineRow{orderOf(latest, 2), latest}));
    EXPECT_EQ(balance(), 0);
    msgs.answer(IDYES);
    ASSERT_TRUE(AskDeleteOutDocument("01", OutDocRow{first, QStringLiteral("出库单")}));
    EXPECT_EQ(headerPoints(latest), -50);
    EXPECT_EQ(balance(), -50);
}

} // namespace
} // namespace PRADOMI_TEST_FILE
