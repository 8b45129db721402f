// Typing into the sales-out's line grid as into a spreadsheet: a selected quantity, price or
// discount is replaced by the first key and the next keys go after it; F2 edits in place; Alt keys
// the grid does not use go on to the window.
#include "salesfixture.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/hooks/sales.h"
#include "core/tmain_f.h"
#include "sales/toutmemo_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

class OutLineKeys : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.PermitOut = QStringLiteral("N");
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price) values ('G1', '阿莫西林', '0.25g', 'Y', 3.5, 10)"}),
                  QString());
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(
            hooks::sales::ShowCustomerDisplay, [](const QString&, const QString&) {});
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
        w->setCellAt(sales::colGoods, 1, "G1");
        w->setCellAt(sales::colName, 1, "阿莫西林");
        msgs.clear();
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
        display.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    void at(int col)
    {
        grid()->setFocus();
        grid()->setCurrentCell(2, col);
        grid()->setCurrentCell(1, col);
    }

    std::unique_ptr<TMain_F> main;
    QPointer<TOutMemo_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

TEST_F(OutLineKeys, TypingReplacesTheSelectedCellThenGoesAfterIt)
{
    struct Case {
        const char* what;
        int col;
        const char* before;
        bool f2;
        const char* keys;
        const char* after;
    };
    const Case cases[] = {
        {"quantity replaced", sales::colNum, "1", false, "30", "30"},
        {"price replaced", sales::colRetailPrice, "5.00", false, "5.2", "5.2"},
        {"discount replaced", sales::colAgio, "1", false, "0.85", "0.85"},
        {"a refused key keeps the quantity", sales::colNum, "1", false, "x", "1"},
        {"F2: after the quantity", sales::colNum, "1", true, "2", "12"},
        {"F2: after the price", sales::colRetailPrice, "5", true, ".5", "5.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->setCellAt(c.col, 1, QString::fromLatin1(c.before));
        at(c.col);
        if (c.f2)
            QTest::keyClick(grid(), Qt::Key_F2);
        QTest::keyClicks(grid(), QString::fromLatin1(c.keys));
        EXPECT_EQ(w->cellAt(c.col, 1), QString::fromLatin1(c.after));
        EXPECT_EQ(grid()->currentColumn(), c.col);
    }
}

// The window's own key filter takes Alt+Delete; other Alt keys pass the grid on to the window, the
// cell unchanged.
TEST_F(OutLineKeys, AltKeysTheGridDoesNotUseReachTheWindow)
{
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    w->setCellAt(sales::colNum, 1, "7");
    at(sales::colNum);
    ASSERT_TRUE(w->btnDelete->isEnabled()) << "the grid's focus enables the row buttons";
    struct Seen : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent*>(e)->key();
            return false;
        }
    } seen;
    w->installEventFilter(&seen);
    // A letter the window or its menu has as a shortcut is taken before the grid; the others pass it.
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_X, Qt::Key_3}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier, QString(QChar(char(k)).toLower()));
        QApplication::sendEvent(grid(), &press);
        EXPECT_TRUE(press.isAccepted() || seen.keys.contains(k)) << k;
    }
    w->removeEventFilter(&seen);
    EXPECT_TRUE(seen.keys.contains(Qt::Key_3)) << "no shortcut: on to the window";
    EXPECT_EQ(w->cellAt(sales::colNum, 1), "7");
    msgs.clear();
    msgs.answer(IDYES);
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除此行吗"}));
    EXPECT_EQ(w->cellAt(sales::colName, 1), "");
}

} // namespace PRADOMI_TEST_FILE
