// Typing into the sales-out's line grid as into a spreadsheet: a selected quantity, price or
// discount is replaced by the first key and the next keys go after it; F2 edits in place; Alt keys
// the grid does not use go on to the window.
#include "outmemowindow_fixture.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/hooks/sales.h"
#include "core/tmain_f.h"
#include "sales/toutmemo_f.h"
#include "support/hookstub.h"
#include "support/keypresses.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

class OutLineKeys : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price) values ('G1', '阿莫西林', '0.25g', 'Y', 3.5, 10)"}),
                  QString());
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
        w->setCell(sales::LineRole::GoodsId, 1, "G1");
        w->setCell(sales::LineRole::GoodsName, 1, "阿莫西林");
        msgs.clear();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    void at(sales::LineRole role)
    {
        grid()->setFocus();
        grid()->setCurrentCell(2, w->col(role));
        grid()->setCurrentCell(1, w->col(role));
    }

};

TEST_F(OutLineKeys, TypingReplacesTheSelectedCellThenGoesAfterIt)
{
    struct Case {
        const char* what;
        sales::LineRole col;
        const char* before;
        bool f2;
        const char* keys;
        const char* after;
    };
    const Case cases[] = {
        {"quantity replaced", sales::LineRole::Num, "1", false, "30", "30"},
        {"price replaced", sales::LineRole::PriceBefore, "5.00", false, "5.2", "5.2"},
        {"discount replaced", sales::LineRole::Agio, "1", false, "0.85", "0.85"},
        {"a refused key keeps the quantity", sales::LineRole::Num, "1", false, "x", "1"},
        {"F2: after the quantity", sales::LineRole::Num, "1", true, "2", "12"},
        {"F2: after the price", sales::LineRole::PriceBefore, "5", true, ".5", "5.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->setCell(c.col, 1, QString::fromLatin1(c.before));
        at(c.col);
        if (c.f2)
            QTest::keyClick(grid(), Qt::Key_F2);
        QTest::keyClicks(grid(), QString::fromLatin1(c.keys));
        EXPECT_EQ(w->cell(c.col, 1), QString::fromLatin1(c.after));
        EXPECT_EQ(grid()->currentColumn(), w->col(c.col));
    }
}

// The window's own key filter takes Alt+Delete; other Alt keys pass the grid on to the window, the
// cell unchanged.
TEST_F(OutLineKeys, AltKeysTheGridDoesNotUseReachTheWindow)
{
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    w->setCell(sales::LineRole::Num, 1, "7");
    at(sales::LineRole::Num);
    ASSERT_TRUE(w->btnDelete->isEnabled()) << "the grid's focus enables the row buttons";
    {
        KeyPressesSeen seen(w);
        // A letter the window or its menu has as a shortcut is taken before the grid; the others pass it.
        for (const Qt::Key k : {Qt::Key_S, Qt::Key_X, Qt::Key_3})
            EXPECT_TRUE(sendAltKey(grid(), k) || seen.keys.contains(k)) << k;
        EXPECT_TRUE(seen.keys.contains(Qt::Key_3)) << "no shortcut: on to the window";
    }
    EXPECT_EQ(w->cell(sales::LineRole::Num, 1), "7");
    msgs.clear();
    msgs.answer(IDYES);
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除此行吗"}));
    EXPECT_EQ(w->cell(sales::LineRole::GoodsName, 1), "");
}

} // namespace PRADOMI_TEST_FILE
