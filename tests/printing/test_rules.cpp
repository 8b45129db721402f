// The layout rules as tables: page lengths, the hand-fed page state, page sums, hand-fed rows,
// page-number texts, price masks, capital words and GBK-counted shrinking.
#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/prninfor.h"
#include "printing/engine/layoutrules.h"
#include "printing/engine/report.h"
#include "printing_fixture.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

TEST(LayoutRules, RoundsHalvesToEven)
{
    // Only 0.5 and 2.5 tell this rule from plain half-up rounding, which would give 1 and 3; 1.5
    // and 3.5 round up either way.
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {88.859, 89}};
    for (auto [in, out] : cases)
        EXPECT_EQ(roundHalfEven(in), out) << in;
}

TEST(LayoutRules, ContinuousPaperLength)
{
    // Detail band 20 px, page header and footer 115 px, margins 10 and 10, constant 8, cap 2311.
    struct Case {
        int rows;
        int length;
        bool capped;
    };
    // The margins and the constant take 28 mm, so 10 rows leave 89 mm for the bands. At 423 rows
    // only 3 mm remain under the cap, less than a 20 px row needs, so row 424 is the first to be
    // cut to 2311 and to raise the flag.
    for (const Case c : {Case{10, 117, false}, Case{423, 2308, false}, Case{424, 2311, true}}) {
        bool capped = false;
        EXPECT_EQ(stretchLength(c.rows, 20, 115, 10, 10, 8, 2311, &capped), c.length) << c.rows;
        EXPECT_EQ(capped, c.capped) << c.rows;
    }
    // PrintInStyle5's constant 9.
    EXPECT_EQ(stretchLength(10, 20, 115, 10, 10, 9, 2311), 118);
}

TEST(LayoutRules, ContinuousHandFedPageState)
{
    ScratchServices services;
    for (bool capped : {false, true}) {
        // A fresh document for each pass, because stretchHandFed changes the band kind and item
        // positions in the report it is given.
        StockInDocument doc(30);
        const THandPageState s = stretchHandFed(doc.report, 30, capped, {QStringLiteral("lPageSumNum"), QStringLiteral("lPageSumAmt")});
        // All 30 rows count as one page's worth with no blanks; the cap only raises the page count
        // from 1 to 2.
        EXPECT_EQ(s, (THandPageState{30, capped ? 2 : 1, 0})) << capped;
        EXPECT_EQ(doc.report.band(QStringLiteral("PageFooterBand1"))->Kind, BandKind::Summary);
        // The listed page sums leave the sheet only when capped, while the grand total, not in the
        // list, keeps its place.
        EXPECT_EQ(doc.report.item(QStringLiteral("lPageSumNum"))->Left, capped ? -5000 : 300);
        EXPECT_EQ(doc.report.item(QStringLiteral("lTotalSumNumIn"))->Left, 300);
    }
}

TEST(LayoutRules, PerRowAndPerPageLengths)
{
    // The flag picks the row count over the typed text: 55 + 5 * 3 = 70 with it, 55 + 5 * 17 = 140
    // without.
    EXPECT_EQ(perRowLength(true, 3, QStringLiteral("17")), 70);
    EXPECT_EQ(perRowLength(false, 3, QStringLiteral("17")), 140);
    // Text that is not a number counts as 0 rows, which leaves the bare base of 55.
    EXPECT_EQ(perRowLength(false, 3, QStringLiteral("abc")), 55);
    EXPECT_EQ(perRowLength(false, 3, QStringLiteral("6"), 65), 95);
    // Each table entry is a base to which 4 mm a row is added: 5 rows give 60 + 20 = 80, 17 rows
    // give 72 + 68 = 140. Counts without an entry, such as 14 and 0, fall back to the last
    // argument.
    const QMap<int, int> k{{5, 60}, {6, 56}, {17, 72}};
    const std::pair<int, int> l3[] = {{5, 80}, {6, 80}, {17, 140}, {14, 140}, {0, 140}};
    for (auto [n, len] : l3)
        EXPECT_EQ(perPageTableLength(n, k, 140), len) << n;
    // One record: 400 px of bands is 106 mm.
    EXPECT_EQ(singleRecordLength(400, 5, 10, 2311), 129);
    EXPECT_EQ(singleRecordLength(10000, 5, 10, 2311), 2311);
}

TEST(LayoutRules, HandFedPageState)
{
    struct Case {
        int rows, perPage, pages, blank;
    };
    // Blank rows fill up the last page: 12 rows at 5 a page need 3 pages, and 15 - 12 = 3 blanks.
    // No rows at all still make one page, entirely blank.
    for (const Case c : {Case{12, 5, 3, 3}, Case{10, 5, 2, 0}, Case{0, 5, 1, 5}, Case{20, 17, 2, 14}}) {
        THandPageState s;
        ASSERT_TRUE(handPageState(c.rows, c.perPage, s));
        EXPECT_EQ(s, (THandPageState{c.perPage, c.pages, c.blank})) << c.rows << "/" << c.perPage;
    }
    ScriptedMessages boxes;
    THandPageState s;
    // Zero rows a page is refused with false and one message box.
    EXPECT_FALSE(handPageState(12, 0, s));
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST(LayoutRules, PageSumsPerChannel)
{
    TPageSums sums;
    // Row indexes start at 0, so page 1 sums 1 to 5 = 15, page 2 sums 6 to 10 = 40, and the short
    // page 3 sums 11 + 12 = 23.
    sumPages(sums, 12, 5,
             {{QStringLiteral("num"), [](int row) { return double(row + 1); }},
              {QStringLiteral("amt"), [](int row) { return 2.5 * (row + 1); }}});
    EXPECT_EQ(sums.pages(), 3);
    const double nums[] = {15, 40, 23};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(sums.page(QStringLiteral("num"), p), nums[p - 1]);
        EXPECT_EQ(sums.page(QStringLiteral("amt"), p), 2.5 * nums[p - 1]);
    }
    // A page past the last one reads as 0.
    EXPECT_EQ(sums.page(QStringLiteral("num"), 4), 0);
    EXPECT_EQ(sums.total(QStringLiteral("amt")), 195);
}

TEST(LayoutRules, HandFeedFillsThenClearsBlankRows)
{
    THandFeed feed(2, 3);
    QStringList calls;
    auto step = [&] {
        return feed.next([&](int row) { calls << QString::number(row); }, [&] { calls << QStringLiteral("-"); });
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(step()) << i;
    // The call that ends a pass returns false and runs neither callback, so five entries are
    // logged for six calls.
    EXPECT_FALSE(step());
    EXPECT_EQ(calls, (QStringList{"0", "1", "-", "-", "-"}));
    // Back on the first row; the blank rows are spent.
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    EXPECT_FALSE(step());
    EXPECT_EQ(calls.mid(5), (QStringList{"0", "1"}));
}

TEST(LayoutRules, PageNumberForms)
{
    EXPECT_EQ(pageNumberText(1, 2, 3), QStringLiteral("第 2 页"));
    EXPECT_EQ(pageNumberText(2, 2, 3), QStringLiteral("第 2 页 / 共 3 页"));
    EXPECT_EQ(pageNumberText(3, 2, 3), QStringLiteral("第2/3页"));
    EXPECT_EQ(pageNumberText(4, 2, 3), QStringLiteral("第2页/共3页"));
    EXPECT_EQ(pageCountText(3), QStringLiteral("/ 共 3 页"));
}

TEST(LayoutRules, PriceMasksAndCapitals)
{
    struct Case {
        bool nonePrice, retail, purchase;
        TPriceRight right;
        const char* out;
    };
    // NonePrice wins over the rights and empties the text. Otherwise Retail needs Power_P2 and
    // Purchase needs Power_P1, a missing right giving "*", and None needs neither.
    const Case cases[] = {
        {false, true, true, TPriceRight::None, "12.50"},     {true, true, true, TPriceRight::None, ""},
        {false, false, true, TPriceRight::Retail, "*"},      {false, false, true, TPriceRight::Purchase, "12.50"},
        {false, true, false, TPriceRight::Purchase, "*"},    {true, false, false, TPriceRight::Retail, ""},
    };
    for (const Case& c : cases) {
        PrnInfor.NonePrice = c.nonePrice;
        CurOperator.Power_P2 = c.retail;
        CurOperator.Power_P1 = c.purchase;
        EXPECT_EQ(maskedPrice(QStringLiteral("12.50"), c.right), QString::fromUtf8(c.out)) << int(c.right);
    }
    // The last case left this shared flag on, which would empty the capitals as well.
    PrnInfor.NonePrice = false;
    EXPECT_EQ(capitalsText(QStringLiteral("大写合计："), 195), QStringLiteral("大写合计：壹佰玖拾伍元整"));
    PrnInfor.NonePrice = true;
    EXPECT_EQ(capitalsText(QStringLiteral("大写合计："), 195), QString());
}

TEST(LayoutRules, GbkShrinkThresholds)
{
    const QString name18 = QStringLiteral("一二三四五六七八九十一二三四五六七八");  // 36 bytes
    TShrinkRule simple({{34, 10}});
    EXPECT_EQ(simple.size(name18, 11), 10);
    EXPECT_EQ(simple.size(QStringLiteral("短名"), 11), 11);
    TShrinkRule steps({{20, 10}, {30, 9}, {40, 8}});
    struct Case {
        int chars;
        double size;
    };
    // Each character is 2 GBK bytes and a limit must be exceeded: 10 characters are exactly 20
    // bytes and keep 11, while 11 make 22 and drop to 10.
    for (const Case c : {Case{10, 11}, Case{11, 10}, Case{16, 9}, Case{21, 8}})
        EXPECT_EQ(steps.size(QString(c.chars, QChar(0x4E00)), 11), c.size) << c.chars;
    // Sticky: the smallest size stays for the rows after it.
    TShrinkRule sticky({{20, 10}, {30, 9}}, true);
    EXPECT_EQ(sticky.size(QString(16, QChar(0x4E00)), 11), 9);
    EXPECT_EQ(sticky.size(QStringLiteral("短"), 11), 9);
    // These 22 bytes alone would give 10, but the rule object remembers the 9 reached earlier, so
    // the order of calls matters.
    EXPECT_EQ(sticky.size(QString(11, QChar(0x4E00)), 11), 9);
}

} // namespace PRADOMI_TEST_FILE
