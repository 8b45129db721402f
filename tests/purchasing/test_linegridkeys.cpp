// Typing into the stock-in line grid as into a spreadsheet: a selected cell's text is replaced by
// the first key and the next keys go after it; F2 and a double click edit in place; the arrows pass
// the cells that cannot be entered; the valid-until cell's refusal at save names the row; Alt keys
// the grid does not use go on to the window.
#include "inmemowindow_fixture.h"
#include "inmemocols.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "core/datepopup.h"
#include "core/linegrid.h"
#include "purchasing/tinmemo_f.h"
#include "support/formdriver.h"
#include "support/keypresses.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

class InLineKeys : public InMemoWindowTest {
public:
    QString cell(int c, int r) const { return GridCell(grid(), c, r); }
    void at(int row, int col)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, col);
    }
    // '\b' is Backspace; every other character a key typed.
    void type(const char* keys)
    {
        for (const QChar ch : QString::fromUtf8(keys)) {
            if (ch == u'\b')
                QTest::keyClick(grid(), Qt::Key_Backspace);
            else
                QTest::keyClicks(grid(), QString(ch));
        }
    }
    void doubleClick(int row, int col)
    {
        QTableWidgetItem* it = grid()->item(row, col);
        grid()->scrollToItem(it);
        QSignalSpy clicked(grid(), &QTableWidget::cellDoubleClicked);
        const QPoint p = grid()->visualItemRect(it).center();
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(grid()->currentRow(), row);
        EXPECT_EQ(grid()->currentColumn(), col);
    }
};

TEST_F(InLineKeys, TypingReplacesTheSelectedCellThenGoesAfterIt)
{
    SysPara.ViewBatch_No = SysPara.ViewValid_Date = QStringLiteral("Y");
    enum How { Select, F2, DoubleClick };
    struct Case {
        const char* what;
        int col;
        const char* before;
        How how;
        const char* keys;
        const char* after;
    };
    const Case cases[] = {
        {"quantity replaced", inCol(shared::LineRole::Num), "1", Select, "30", "30"},
        {"price replaced", inCol(shared::LineRole::UnitPrice), "5.00", Select, "5.2", "5.2"},
        {"batch replaced", inCol(shared::LineRole::BatchNo), "B1", Select, "B2601", "B2601"},
        {"valid-until replaced, dashes dropped", inCol(shared::LineRole::ValidDate), "20270101", Select, "2028-06-30", "20280630"},
        {"a refused key keeps the text", inCol(shared::LineRole::Num), "1", Select, "a-", "1"},
        {"backspace clears the selected text", inCol(shared::LineRole::UnitPrice), "5.00", Select, "\b", ""},
        {"backspace, then typing", inCol(shared::LineRole::UnitPrice), "5.00", Select, "\b4", "4"},
        {"F2: after the quantity", inCol(shared::LineRole::Num), "1", F2, "0", "10"},
        {"F2: backspace takes the last character", inCol(shared::LineRole::UnitPrice), "5.00", F2, "\b1", "5.01"},
        {"F2: after the batch", inCol(shared::LineRole::BatchNo), "B1", F2, "x", "B1x"},
        {"double click: after the valid-until", inCol(shared::LineRole::ValidDate), "2028", DoubleClick, "0630", "20280630"},
        {"double click: after the quantity", inCol(shared::LineRole::Num), "2", DoubleClick, "5", "25"},
    };
    open();
    w->resize(1200, 600);
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "阿莫西林");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGridCell(grid(), c.col, 1, QString::fromUtf8(c.before));
        at(2, c.col);  // away and back: the cell is selected again
        at(1, c.col);
        EXPECT_TRUE(grid()->item(1, c.col)->isSelected());
        EXPECT_FALSE(w->CellEditing());
        if (c.how == F2)
            QTest::keyClick(grid(), Qt::Key_F2);
        else if (c.how == DoubleClick)
            doubleClick(1, c.col);
        if (c.how != Select) {
            EXPECT_TRUE(w->CellEditing());
            EXPECT_FALSE(grid()->item(1, c.col)->isSelected()) << "the caret, not a selection";
        }
        type(c.keys);
        EXPECT_EQ(cell(c.col, 1), QString::fromUtf8(c.after));
        EXPECT_EQ(grid()->currentRow(), 1);
        EXPECT_EQ(grid()->currentColumn(), c.col);
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

// F2 and a double click keep the commands the goods and production-date columns have.
TEST_F(InLineKeys, PickerColumnsKeepTheirCommands)
{
    SysPara.ViewCreate_Date = SysPara.ViewValid_Date = QStringLiteral("Y");
    open();
    int dates = 0, goods = 0;
    FormDriver d;
    d.whenModal<TPopDate_F>([&](TPopDate_F* p) {
        ++dates;
        p->btnCancelClick();
    });
    at(1, inCol(shared::LineRole::CreateDate));
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_EQ(dates, 1);
    EXPECT_FALSE(w->CellEditing());
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::ValidDate)) << "the picker's way on";
    d.whenModal([&](QWidget* p) {
        ++goods;
        p->close();
    });
    at(1, inCol(shared::LineRole::GoodsId));
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_EQ(goods, 1);
    EXPECT_FALSE(w->CellEditing());
}

// The arrows go past the goods' name, pattern and unit, which cannot be entered.
TEST_F(InLineKeys, ArrowsPassTheCellsThatCannotBeEntered)
{
    open();
    at(1, inCol(shared::LineRole::GoodsId));
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::Num));
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::GoodsId));
    QTest::keyClick(grid(), Qt::Key_Left);  // nothing to the left: stays
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::GoodsId));
    EXPECT_EQ(grid()->currentRow(), 1);
}

// Several warehouses: the warehouse chosen on a line is the next line's (through the header store).
TEST_F(InLineKeys, TheWarehouseOfTheLineAboveIsCarriedToTheNext)
{
    SysPara.MutiStoreIn = QStringLiteral("Y");
    open();
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "阿莫西林");
    at(1, inCol(shared::LineRole::StoreName));
    ChoosingInPicker("StorePos_ID", "2", [&] { QTest::keyClick(grid(), Qt::Key_Return); });
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreName), 1), "二号库");
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreId), 2), "2");
    EXPECT_EQ(cell(inCol(shared::LineRole::StoreName), 2), "二号库");
}

// The valid-until cell's refusal at save names its row.
TEST_F(InLineKeys, ValidUntilRefusalNamesTheRow)
{
    SysPara.ViewValid_Date = QStringLiteral("Y");
    open();
    w->eSupplier_Com->setText("0300001");
    for (int r = 1; r <= 2; ++r) {
        SetGridCell(grid(), inCol(shared::LineRole::GoodsId), r, QStringLiteral("0101000%1").arg(r));
        SetGridCell(grid(), inCol(shared::LineRole::GoodsName), r, r == 1 ? QStringLiteral("阿莫西林") : QStringLiteral("布洛芬"));
        SetGridCell(grid(), inCol(shared::LineRole::Num), r, "1");
        SetGridCell(grid(), inCol(shared::LineRole::UnitPrice), r, "2");
        SetGridCell(grid(), inCol(shared::LineRole::ValidDate), r, "20291231");
    }
    at(2, inCol(shared::LineRole::ValidDate));
    type("2029123");
    ASSERT_EQ(cell(inCol(shared::LineRole::ValidDate), 2), "2029123");
    w->RecalcTotals();
    msgs.clear();
    w->btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("第2行：有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n"
                                          " 不输入日默认为1日，如：200506默认为20050601"));
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::ValidDate));
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
}

// Alt keys: Delete and Insert are the grid's; the others go on to the window, a cell keeps its text.
TEST_F(InLineKeys, AltKeysTheGridDoesNotUseReachTheWindow)
{
    open();
    SetGridCell(grid(), inCol(shared::LineRole::GoodsId), 1, "01010001");
    SetGridCell(grid(), inCol(shared::LineRole::GoodsName), 1, "阿莫西林");
    SetGridCell(grid(), inCol(shared::LineRole::Num), 1, "7");
    at(1, inCol(shared::LineRole::Num));
    KeyPressesSeen seen(w.get());
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_X, Qt::Key_3})
        EXPECT_FALSE(sendAltKey(grid(), k)) << k;
    EXPECT_EQ(seen.keys, QList<int>({Qt::Key_S, Qt::Key_X, Qt::Key_3}));
    EXPECT_EQ(cell(inCol(shared::LineRole::Num), 1), "7");

    // Alt+Delete asks and deletes the line; Alt+Insert opens the insert menu under its button.
    msgs.answer(IDYES);
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除此行吗"}));
    EXPECT_EQ(cell(inCol(shared::LineRole::GoodsName), 1), "");
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::AltModifier);
    EXPECT_TRUE(w->SMPopupMenuBtn->isVisible());
    w->SMPopupMenuBtn->close();
}

} // namespace PRADOMI_TEST_FILE
