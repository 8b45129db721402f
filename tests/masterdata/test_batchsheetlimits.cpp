// The batch-entry import against sheets past a spreadsheet's limits, through the goods window: a
// stray value far right on every row reads as the grid's columns; a column past XFD is shown in
// the message box and nothing comes into the grid.
#include "goods_fixture.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/linegrid.h"
#include "masterdata/twarebat_f.h"
#include "masterdata/warebatch.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/craftedbook.h"

namespace PRADOMI_TEST_FILE {

namespace C = masterdata::WareCol;

// Runs two imports in one test. The first sheet reaches the last legal column and must load, the
// second goes past it and must leave the grid empty.
class BatchSheetLimits : public GoodsTest {
protected:
    std::unique_ptr<masterdata::TWareBat_F> window()
    {
        // The three type properties name the YP/01 category that GoodsTest::SetUp inserts. Each
        // import gets a window of its own, so the refused sheet meets a grid without rows from the
        // first.
        auto w = std::make_unique<masterdata::TWareBat_F>();
        w->setProperty("OpenMode", QStringLiteral("M"));
        w->setProperty("NewBigType", QStringLiteral("YP"));
        w->setProperty("NewMidType", QStringLiteral("-"));
        w->setProperty("NewTinyType", QStringLiteral("01"));
        return w;
    }
    QTemporaryDir dir;
};

TEST_F(BatchSheetLimits, StrayValueFarRightAndColumnPastXfd)
{
    const QString stray = dir.filePath(QStringLiteral("stray.xlsx"));
    {
        XlsxBook book(stray, true);
        book.text(1, 1, QStringLiteral("名称"));
        for (int r = 2; r <= 501; ++r) {
            book.text(r, 1, QStringLiteral("药%1").arg(r));
            // Column 16384 is XFD, the last one an xlsx sheet can have, so this value is far out
            // but legal.
            book.text(r, 16384, QStringLiteral("x"));
        }
        QString error;
        ASSERT_TRUE(book.save(error)) << qPrintable(error);
    }
    auto w = window();
    msgs.answer(IDYES);
    w->ImportFile(stray);
    EXPECT_EQ(msgs.shown.size(), 1) << qPrintable(msgs.last());
    // Rows 2 to 501 hold 500 goods, and the grid's heading row 0 makes 501. Names carry the sheet
    // row, so grid row 500 shows 药501.
    ASSERT_EQ(w->StringGrid1->rowCount(), 501);
    EXPECT_EQ(GridCell(w->StringGrid1, C::Name, 500), QStringLiteral("药501"));
    w->btnOK->setEnabled(false);

    const QString past = dir.filePath(QStringLiteral("past.xlsx"));
    // AAAA is column 18279. It stands in row 3, after a good row 2, so the empty first grid row
    // below proves that the whole sheet is refused, not just the bad row.
    ASSERT_TRUE(WriteCraftedFile(past, CraftedSheetBook(CraftedRow(1, {{"A1", QStringLiteral("名称")}})
                                                        + CraftedRow(2, {{"A2", QStringLiteral("甲药")}})
                                                        + CraftedRow(3, {{"A3", QStringLiteral("乙药")}, {"AAAA3", "x"}}))));
    auto refused = window();
    msgs.clear();
    msgs.answer(IDYES);
    refused->ImportFile(past);
    EXPECT_EQ(msgs.last(), shared::SheetColumnsMessage());
    EXPECT_FALSE(refused->Imported);
    EXPECT_TRUE(GridCell(refused->StringGrid1, C::Name, 1).isEmpty());
    refused->btnOK->setEnabled(false);
}

} // namespace PRADOMI_TEST_FILE
