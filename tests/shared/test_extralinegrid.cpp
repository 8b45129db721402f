// A further line grid of a document window types as the family's grid does, on the cells, keys
// and Enter step the window declares for it: the first key replaces a selected cell, the next go
// after it, Backspace and Delete, a refused key, a cell that cannot be entered, the arrows past it,
// Enter's step, Alt keys on to the window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/linegrid.h"
#include "pickers_fixture.h"
#include "shared/docentry/tdocentryform.h"
#include "support/keypresses.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

// A member with a second grid: code, name (never entered), quantity (digits only).
class TwoGridForm : public TDocEntryForm {
public:
    TwoGridForm() : TDocEntryForm({QStringLiteral("TTwoGrid_F"), QStringLiteral("TwoGrid_F"), QStringLiteral("TwoGrid")})
    {
        FormCreate();
        Extra = MakeLineGrid(this, QStringLiteral("StringGrid2"), 4, 4,
                             {QString(), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量")});
        Extra->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout()->addWidget(Extra);
        AddLineGrid(Extra, {[](int c, int) { return c != 2; },
                            [](int c, int, QChar key, const QString&) { return c != 3 || key.isDigit(); },
                            [this](int c, int row) { entered << QStringLiteral("%1,%2").arg(c).arg(row); }});
    }
    QTableWidget* Extra = nullptr;
    QStringList entered;  // the Enter steps run, "column,row"

protected:
    QList<LineColumn> LineColumns() const override
    {
        return {{LineRole::GoodsId, QStringLiteral("编号"), QString(), QStringLiteral("Material_ID")},
                {LineRole::Num, QStringLiteral("数量"), QString(), QStringLiteral("Num")}};
    }
    bool SaveNew(QString&) override { return false; }
    bool SaveModified() override { return false; }
};

class ExtraLineGrid : public PickerDatabaseTest {
public:
    ExtraLineGrid() : PickerDatabaseTest({}) {}
    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        w = std::make_unique<TwoGridForm>();
        w->show();
    }
    QTableWidget* g() const { return w->Extra; }
    QString cell(int c, int r) const { return GridCell(g(), c, r); }
    void at(int row, int col)
    {
        g()->setFocus();
        g()->setCurrentCell(row, col);
    }
    // '\b' is Backspace, '\x7f' Delete; every other character a key typed.
    void type(const char* keys)
    {
        for (const QChar ch : QString::fromUtf8(keys)) {
            if (ch == u'\b')
                QTest::keyClick(g(), Qt::Key_Backspace);
            else if (ch == u'\x7f')
                QTest::keyClick(g(), Qt::Key_Delete);
            else
                QTest::keyClicks(g(), QString(ch));
        }
    }

    std::unique_ptr<TwoGridForm> w;
};

TEST_F(ExtraLineGrid, TypingFollowsTheGridsOwnCellsAndKeys)
{
    struct Case {
        const char* what;
        int col;
        const char* before;
        const char* keys;
        const char* after;
    };
    const Case cases[] = {
        {"the first key replaces, the next go after it", 1, "A1", "B22", "B22"},
        {"digits into the quantity", 3, "5", "12", "12"},
        {"a key the column refuses keeps the text", 3, "5", "x", "5"},
        {"refused among taken keys", 3, "5", "1x2", "12"},
        {"backspace clears the selected text, then typing", 1, "A1", "\bC", "C"},
        {"backspace takes the last typed character", 1, "A1", "XY\b", "X"},
        {"delete clears the cell", 3, "5", "\x7f", ""},
        {"a cell that cannot be entered takes no key", 2, "名", "z\b\x7f", "名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGridCell(g(), c.col, 1, QString::fromUtf8(c.before));
        at(2, c.col);  // away and back: the cell is no longer being edited
        at(1, c.col);
        type(c.keys);
        EXPECT_EQ(cell(c.col, 1), QString::fromUtf8(c.after));
        EXPECT_EQ(g()->currentRow(), 1);
        EXPECT_EQ(g()->currentColumn(), c.col);
    }
    EXPECT_EQ(GridCell(w->StringGrid1, 1, 1), QString()) << "the family's grid untouched";
}

TEST_F(ExtraLineGrid, ArrowsPassTheCellThatCannotBeEnteredAndEnterRunsTheGridsStep)
{
    at(1, 1);
    QTest::keyClick(g(), Qt::Key_Right);
    EXPECT_EQ(g()->currentColumn(), 3);
    QTest::keyClick(g(), Qt::Key_Right);  // nothing further right: stays
    EXPECT_EQ(g()->currentColumn(), 3);
    QTest::keyClick(g(), Qt::Key_Left);
    EXPECT_EQ(g()->currentColumn(), 1);
    QTest::keyClick(g(), Qt::Key_Down);  // the grid's own navigation
    EXPECT_EQ(g()->currentRow(), 2);

    at(2, 3);
    QTest::keyClick(g(), Qt::Key_Return);
    at(3, 1);
    QTest::keyClick(g(), Qt::Key_Enter);
    EXPECT_EQ(w->entered, QStringList({"3,2", "1,3"}));
}

TEST_F(ExtraLineGrid, AltKeysReachTheWindowAndLeaveTheCell)
{
    SetGridCell(g(), 3, 1, "7");
    at(1, 3);
    KeyPressesSeen seen(w.get());
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_3})
        EXPECT_FALSE(sendAltKey(g(), k)) << k;
    EXPECT_EQ(seen.keys, QList<int>({Qt::Key_S, Qt::Key_3}));
    EXPECT_EQ(cell(3, 1), "7");
}

} // namespace PRADOMI_TEST_FILE
