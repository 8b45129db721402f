// Document line grids: numbering, inserting, deleting, clearing, locating, half-entered lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A grid of rowCount rows and 4 columns; line r holds "r-c" in data column c.
std::unique_ptr<QTableWidget> lines(int rowCount, int filled = -1)
{
    // MakeLineGrid puts the titles in row 0 and the line numbers in column 0, so the fill below
    // leaves both alone.
    std::unique_ptr<QTableWidget> g(MakeLineGrid(nullptr, QStringLiteral("sgLines"), rowCount, 4,
                                                 {QStringLiteral("序号"), QStringLiteral("编号"),
                                                  QStringLiteral("名称"), QStringLiteral("数量")}));
    // Row 0 is the title row, so lines(5) has four document lines and the default of -1 fills rows
    // 1 to 4.
    const int last = filled < 0 ? rowCount - 1 : filled;
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c < 4; ++c)
            SetGridCell(g.get(), c, r, QStringLiteral("%1-%2").arg(r).arg(c));
    return g;
}

// Reads from row 0, so the title comes first in each list and a removed or added row shows up as a
// changed length.
QStringList column(const QTableWidget* g, int col)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << GridCell(g, col, r);
    return out;
}

} // namespace

TEST(LineGrid, NumberingFromARow)
{
    auto g = lines(5);
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "2", "3", "4"}));
    // Numbering restarts at 1 in the given row and the rows above keep theirs, so row 1 still says
    // 1 and rows 2 to 4 become 1, 2, 3.
    TMVarsGrid::NumberGridRowsFrom(g.get(), 2);
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "1", "2", "3"}));
}

TEST(LineGrid, DeletingLines)
{
    // With a title and one line left, deleting empties the line instead of removing it. The grid
    // keeps a line to type in, still numbered 1.
    auto only = lines(2);
    only->setCurrentCell(1, 2);
    TMVarsGrid::DeleteGridRow(only.get());
    EXPECT_EQ(only->rowCount(), 2);
    EXPECT_EQ(column(only.get(), 1), (QStringList{"编号", ""}));
    EXPECT_EQ(GridCell(only.get(), 0, 1), QStringLiteral("1"));

    // With more than one line the current row really goes: 3-1 moves up from row 3 to row 2 and is
    // renumbered from 3 to 2.
    auto g = lines(4);
    g->setCurrentCell(2, 1);
    TMVarsGrid::DeleteGridRow(g.get());
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(column(g.get(), 1), (QStringList{"编号", "1-1", "3-1"}));
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "2"}));

    // A grid with nothing but its title row has no line to delete, and the titles must not be
    // taken for one.
    auto empty = lines(1);
    TMVarsGrid::DeleteGridRow(empty.get());
    EXPECT_EQ(empty->rowCount(), 1);
}

TEST(LineGrid, AskBeforeDeleting)
{
    ScriptedMessages msgs;
    auto g = lines(3);
    g->setCurrentCell(1, 1);
    EXPECT_FALSE(TMVarsGrid::AskDeleteGridRow(g.get()));  // default No
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除此行吗"));
    // The answer has to be scripted before the call that asks. The first call had none, so it got
    // the default and left all three rows.
    msgs.answer(IDYES);
    EXPECT_TRUE(TMVarsGrid::AskDeleteGridRow(g.get()));
    EXPECT_EQ(column(g.get(), 1), (QStringList{"编号", "2-1"}));
}

TEST(LineGrid, InsertingLines)
{
    auto g = lines(4);
    // The new line's cursor goes to the first visible column after the number column, so hiding
    // column 1 must send it to column 2.
    g->setColumnHidden(1, true);
    g->setCurrentCell(2, 3);
    TMVarsGrid::InsertGridRow(g.get());
    EXPECT_EQ(g->rowCount(), 5);
    EXPECT_EQ(column(g.get(), 2), (QStringList{"名称", "1-2", "", "2-2", "3-2"}));
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "2", "3", "4"}));
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 2);  // column 1 is hidden

    g->setColumnHidden(1, false);
    // After the first insert, row 3 holds the old second line. Inserting below it opens row 4 and
    // moves the cursor there, now to column 1, which is visible again.
    g->setCurrentCell(3, 3);
    TMVarsGrid::InsertGridRowBelow(g.get());
    EXPECT_EQ(column(g.get(), 2), (QStringList{"名称", "1-2", "", "2-2", "", "3-2"}));
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(g->currentColumn(), 1);

    // The row passed is the one above the new line: 1 opens an empty row 2. Numbers move with
    // their rows, so the last line, now in row 6, still says 5.
    TMVarsGrid::InsertGridRowAt(g.get(), 1);
    EXPECT_EQ(column(g.get(), 2), (QStringList{"名称", "1-2", "", "", "2-2", "", "3-2"}));
    EXPECT_EQ(GridCell(g.get(), 0, 2), QString());  // no renumbering
    EXPECT_EQ(GridCell(g.get(), 0, 6), QStringLiteral("5"));
}

TEST(LineGrid, Clearing)
{
    auto g = lines(6);
    // Rows 1 and 2 are kept, row 3 is emptied and stays as the entry line with the cursor on it,
    // and rows 4 and 5 are removed. That leaves four rows with the title.
    TMVarsGrid::ClearGridFrom(g.get(), 3);
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(column(g.get(), 1), (QStringList{"编号", "1-1", "2-1", ""}));
    EXPECT_EQ(g->currentRow(), 3);

    auto k = lines(5);
    TMVarsGrid::ClearGridKeepRows(k.get());
    EXPECT_EQ(k->rowCount(), 5);
    EXPECT_EQ(column(k.get(), 3), (QStringList{"数量", "", "", "", ""}));
    EXPECT_EQ(k->currentRow(), 1);
    EXPECT_EQ(k->currentColumn(), 1);

    // The count includes the title row, so 3 leaves two lines.
    TMVarsGrid::ClearGridRows(k.get(), 3);
    EXPECT_EQ(k->rowCount(), 3);
    // ClearGrid also sets the size: 20 rows shrink to 16, the title and 15 empty lines.
    auto c = lines(20);
    TMVarsGrid::ClearGrid(c.get());
    EXPECT_EQ(c->rowCount(), 16);
    EXPECT_EQ(GridCell(c.get(), 2, 1), QString());
    EXPECT_EQ(GridCell(c.get(), 2, 0), QStringLiteral("名称"));  // titles stay
}

TEST(LineGrid, Locating)
{
    auto g = lines(5);
    // Rows 2 and 4 share their first character, so the same search text has a first and a next
    // match.
    SetGridCell(g.get(), 2, 2, QStringLiteral("阿莫西林"));
    SetGridCell(g.get(), 2, 4, QStringLiteral("阿司匹林"));
    g->setCurrentCell(1, 1);
    EXPECT_TRUE(TMVarsGrid::LocateGridRow(QStringLiteral("阿"), g.get(), 2));
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "2●", "3", "4"}));
    // Moving on takes the mark off row 2 before row 4 gets it, so one line at a time carries it.
    EXPECT_TRUE(TMVarsGrid::LocateGridRowNext(QStringLiteral("阿"), g.get(), 2));
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(column(g.get(), 0), (QStringList{"序号", "1", "2", "3", "4●"}));
    // The search does not wrap round to row 2. A search without a match leaves both the cursor and
    // the mark where they were.
    EXPECT_FALSE(TMVarsGrid::LocateGridRowNext(QStringLiteral("阿"), g.get(), 2));
    EXPECT_FALSE(TMVarsGrid::LocateGridRow(QStringLiteral("布洛芬"), g.get(), 2));
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(GridCell(g.get(), 0, 4), QStringLiteral("4●"));
}

// A goods line is dropped once its code names no goods item, whatever the code's length.
TEST(LineGrid, HalfEnteredLines)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // An empty string from write means that all the inserts went in. The codes are 8, 9, 9 and 10
    // characters long, so a check by length alone would drop real goods.
    ASSERT_EQ(sqlrows::write(db, {"insert into aMaterial (Material_ID, Material_Name) values ('01010001', '阿莫西林')",
                                  "insert into aMaterial (Material_ID, Material_Name) values ('010110000', '第一万个')",
                                  "insert into aMaterial (Material_ID, Material_Name) values ('ABC010001', '三字类')",
                                  "insert into aMaterial (Material_ID, Material_Name) values ('0101010001', '四级目录')"}),
              QString());
    // key goes into keyCol and next into the cell to its right. curCol is where the cursor stands,
    // and cleared says whether the rest of the line must be gone.
    struct Case { QChar mode; int keyCol; int curCol; QString key; QString next; bool cleared; };
    // Mode M looks the code up among the goods, while mode C clears on a blank code: C01 stays
    // although this test stores no such code.
    const Case cases[] = {
        {'M', 1, 1, "0101000", "x", true},       // typing in the code of a filled line
        {'M', 1, 1, "01010001", "x", false},
        {'M', 1, 1, " 01010001 ", "x", false},
        {'M', 1, 1, "010110000", "x", false},    // serial above 9999
        {'M', 1, 1, "ABC010001", "x", false},    // three-character category
        {'M', 1, 1, "0101010001", "x", false},   // four levels
        {'M', 1, 1, "12345678", "x", true},      // the right length, but no goods item
        {'M', 1, 1, "", "x", true},
        {'M', 1, 1, "0101000", "", false},       // nothing entered beside it yet
        {'M', 1, 2, "0101000", "x", false},      // not on the key column
        {'M', 4, 4, "1", "x", false},            // key columns are 1 to 3
        {'C', 1, 1, "  ", "x", true},
        {'C', 1, 1, "C01", "x", false},
    };
    for (const Case& c : cases) {
        // Each case gets a new grid, so a cleared line cannot carry over. Seven columns keep the
        // tail in column 6 clear of the next cell, which is column 5 when keyCol is 4.
        std::unique_ptr<QTableWidget> g(MakeLineGrid(nullptr, QStringLiteral("sg"), 3, 7));
        SetGridCell(g.get(), c.keyCol, 1, c.key);
        SetGridCell(g.get(), c.keyCol + 1, 1, c.next);
        SetGridCell(g.get(), 6, 1, QStringLiteral("tail"));
        SetGridCell(g.get(), 6, 2, QStringLiteral("other"));
        g->setCurrentCell(1, c.curCol);
        // The line to check is the grid's current row, so the cursor must be set first. Row 2
        // holds a second text to show that the clearing stays within that row.
        TMVarsGrid::ClearBadKeyRow(g.get(), c.keyCol, c.mode);
        EXPECT_EQ(GridCell(g.get(), 6, 1).isEmpty(), c.cleared) << char(c.mode.unicode()) << c.key.toStdString();
        EXPECT_EQ(GridCell(g.get(), 6, 2), QStringLiteral("other"));
        EXPECT_EQ(GridCell(g.get(), 0, 1), QStringLiteral("1"));
    }
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(LineGrid, DrawingAlignsTheText)
{
    auto g = lines(2);
    SetGridCell(g.get(), 1, 1, QStringLiteral("88"));
    // Returns the first and last pixel column holding dark ink. A blank picture gives 100 and -1.
    auto inkSpan = [&](int alignment) {
        QImage img(100, 20, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so without the fill leftover memory could count as
        // ink.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        TMVarsGrid::DrawGridCellAligned(&p, g.get(), 1, 1, QRect(0, 0, 100, 20), alignment);
        p.end();
        int left = 100, right = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        return std::pair{left, right};
    };
    const auto [l0, r0] = inkSpan(0);
    const auto [l1, r1] = inkSpan(1);
    const auto [l2, r2] = inkSpan(2);
    ASSERT_GE(r0, 0);
    // Alignment 0 is left, 1 is right and 2 is centred. In a cell 100 pixels wide the left edges
    // must therefore come in the order 0, 2, 1.
    EXPECT_LT(l0, 6);
    EXPECT_GT(r1, 92);
    EXPECT_LT(l0, l2);
    EXPECT_LT(l2, l1);
}

}  // namespace PRADOMI_TEST_FILE
