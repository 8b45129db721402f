// A hand-fed column table on 220 x 140 mm paper: pages of a fixed row count with blank filler
// rows, page subtotals, totals, capital words, page numbers and the price option.
#include <gtest/gtest.h>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing_fixture.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

QStringList rowNames(const TPreparedPages& pages, int page) { return pages.texts(page, QStringLiteral("lName")); }

TEST(ColumnTable, TwelveRowsFivePerPage)
{
    ScratchServices services;
    StockInDocument doc(12);
    ASSERT_TRUE(doc.fed);
    // The state reads as rows a page, pages and blank filler rows: 12 rows at 5 a page need 3
    // pages, whose 15 places leave 3 blank.
    EXPECT_EQ(doc.table.State, (THandPageState{5, 3, 3}));
    doc.report.Prepare();
    const TPreparedPages& pages = doc.report.Pages();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(rowNames(pages, 1), (QStringList{"商品1", "商品2", "商品3", "商品4", "商品5"}));
    EXPECT_EQ(rowNames(pages, 2), (QStringList{"商品6", "商品7", "商品8", "商品9", "商品10"}));
    EXPECT_EQ(rowNames(pages, 3), (QStringList{"商品11", "商品12", "", "", ""}));
    // The headings and the rules repeat on every page.
    EXPECT_EQ(pages.text(3, QStringLiteral("lHead_lAmt")), QStringLiteral("金额合计"));
    // Subtotals of rows 1-5, 6-10 and 11-12: quantities 15, 40, 23; amounts at 2.50 each.
    const QStringList nums{"15", "40", "23"}, amts{"37.50", "100.00", "57.50"};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(pages.text(p, QStringLiteral("lPageSumNum")), nums[p - 1]) << p;
        EXPECT_EQ(pages.text(p, QStringLiteral("lPageSumAmt")), amts[p - 1]) << p;
        EXPECT_EQ(pages.text(p, QStringLiteral("QRSysData2")), QStringLiteral("第 %1 页 / 共 3 页").arg(p));
        // The grand totals stand on page 1 too, so they must be known before drawing starts. feed
        // already adds them up, as PageSumsCoverEveryPage shows by reading Sums without Prepare.
        // Here 12 * 13 / 2 = 78, and 78 * 2.5 = 195.
        EXPECT_EQ(pages.text(p, QStringLiteral("lTotalSumNumIn")), QStringLiteral("78"));
        EXPECT_EQ(pages.text(p, QStringLiteral("lTotalSumAmtIn")), QStringLiteral("195.00"));
        EXPECT_EQ(pages.text(p, QStringLiteral("lInBigAmt")), QStringLiteral("合 计：壹佰玖拾伍元整"));
    }
    // Amounts are formatted as amounts, quantities as quantities.
    EXPECT_EQ(pages.texts(1, QStringLiteral("lAmt")).first(), QStringLiteral("2.50"));
    EXPECT_EQ(pages.texts(1, QStringLiteral("lNum")).first(), QStringLiteral("1"));
}

TEST(ColumnTable, NonePriceEmptiesAmountsNotQuantities)
{
    ScratchServices services;
    // Set before the document is built, so the option holds during both feed and Prepare.
    PrnInfor.NonePrice = true;
    StockInDocument doc(12);
    doc.report.Prepare();
    const TPreparedPages& pages = doc.report.Pages();
    for (const QString& name : {"lPrice", "lAmt"})
        for (const QString& t : pages.texts(1, name))
            EXPECT_TRUE(t.isEmpty()) << name;
    EXPECT_EQ(pages.texts(1, QStringLiteral("lNum")).first(), QStringLiteral("1"));
    EXPECT_EQ(pages.text(2, QStringLiteral("lPageSumNum")), QStringLiteral("40"));
    // The amount goes blank rather than to 0.00, while the quantity beside it still shows 6 + 7 +
    // 8 + 9 + 10 = 40.
    EXPECT_EQ(pages.text(2, QStringLiteral("lPageSumAmt")), QString());
    EXPECT_EQ(pages.text(2, QStringLiteral("lTotalSumNumIn")), QStringLiteral("78"));
    EXPECT_EQ(pages.text(2, QStringLiteral("lTotalSumAmtIn")), QString());
    EXPECT_EQ(pages.text(2, QStringLiteral("lInBigAmt")), QString());
}

TEST(ColumnTable, EmptyDocumentPrintsOnePageOfBlankRows)
{
    ScratchServices services;
    StockInDocument doc(0);
    doc.report.Prepare();
    const TPreparedPages& pages = doc.report.Pages();
    ASSERT_EQ(pages.count(), 1);
    // No data still means one page, filled with five blank rows, so the form prints whole and the
    // page count is 1, not 0.
    EXPECT_EQ(rowNames(pages, 1), QStringList(5, QString()));
    EXPECT_EQ(pages.text(1, QStringLiteral("QRSysData2")), QStringLiteral("第 1 页 / 共 1 页"));
}

TEST(ColumnTable, RowsPerPageBelowOneIsRefused)
{
    ScratchServices services;
    ScriptedMessages boxes;
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("abc")}) {
        boxes.clear();
        // Both texts must arrive at feed as a number below 1: "0" as itself, and "abc", which is
        // no number, through the conversion's result for bad input.
        StockInDocument doc(12, TMVarsFormat::SafeStrToInt(typed));
        EXPECT_FALSE(doc.fed) << typed;
        EXPECT_EQ(boxes.shown.size(), 1) << typed;
        // A refused feed leaves the report without its row supplier, besides showing exactly one
        // message box.
        EXPECT_FALSE(doc.report.OnNeedData);
    }
    // Any larger count holds, past a byte's range too.
    StockInDocument big(300, 300);
    // Kept in one byte, 300 would become 44. Its 300 rows fill one page exactly, hence no blanks;
    // the pages are not prepared here, just the state is checked.
    ASSERT_TRUE(big.fed);
    EXPECT_EQ(big.table.State, (THandPageState{300, 1, 0}));
}

TEST(ColumnTable, PageSumsCoverEveryPage)
{
    // Past the old limit of 2000 pages: 2003 pages of one row, each with its own subtotal.
    ScratchServices services;
    TDataRows rows = stockInRows(2003);
    TColumnTable table = stockInTable();
    TReport report(stockInLayout());
    table.declare(report.Def, QStringLiteral("ColumnHeaderBand1"), QStringLiteral("DetailBandIn"));
    ASSERT_TRUE(table.feed(report, rows, 1));
    // Pages count from 1, and with one row a page the subtotal of page p is simply p, so a page
    // mixed up with its neighbour would show at once.
    EXPECT_EQ(table.Sums.page(QStringLiteral("num"), 2002), 2002);
    EXPECT_EQ(table.Sums.page(QStringLiteral("num"), 2003), 2003);
    EXPECT_EQ(table.Sums.total(QStringLiteral("num")), 2003.0 * 2004 / 2);
}

TEST(ColumnTable, LongNamesShrinkPerRowOrSticky)
{
    ScratchServices services;
    for (bool sticky : {false, true}) {
        // Built empty, then given rows and a new shrink rule and fed a second time; the rule has
        // to be in place before Prepare draws the names.
        StockInDocument doc(0);
        doc.rows = stockInRows(3);
        doc.rows.Rows[1][0] = QStringLiteral("一二三四五六七八九十一");  // 22 bytes: over 20
        doc.table.Columns[0].Shrink = TShrinkRule({{20, 10}}, sticky);
        ASSERT_TRUE(doc.table.feed(doc.report, doc.rows, 5));
        QList<double> sizes;
        doc.report.OnPrint = [&](TReport&, TReportItem& item, QString&) {
            // Three rows on a five-row page leave two blank fillers; skipping empty names keeps
            // the list to three sizes.
            if (item.Name == QStringLiteral("lName") && !item.Text.isEmpty())
                sizes << item.Font.Size;
        };
        doc.report.Prepare();
        // The second name, over the limit, drops to 10 in both cases. Without sticky the short
        // third name returns to 11; with it, the smaller size stays for the rows that follow.
        EXPECT_EQ(sizes, (sticky ? QList<double>{11, 10, 10} : QList<double>{11, 10, 11})) << sticky;
    }
}

} // namespace PRADOMI_TEST_FILE
