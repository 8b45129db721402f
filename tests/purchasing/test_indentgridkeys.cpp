// Keys in the purchase order's line grid, as every document window inherits them: a 简码 typed into
// the goods code looks the goods up, the arrows pass the name column, a button's Alt letter is
// pressed while the grid has the focus, and in the order's receive mode the valid-until cell takes
// the stock-in's rule and its refusal names the row.
#include "indent_fixture.h"

#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/purchasing.h"
#include "purchasing/tindent_f.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

class InDentKeys : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        w.reset(new TInDent_F);
        w->show();
        w->btnAddClick();
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    void go(LineRole role, int row)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, w->col(role));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid(), k, m); }

    std::unique_ptr<TInDent_F> w;
};

// Enter on a typed code: a catalogue code fills the line at once, a 简码 opens the picker on it.
TEST_F(InDentKeys, TypedCodeOrAbbreviationLooksTheGoodsUp)
{
    go(LineRole::GoodsId, 1);
    QTest::keyClicks(grid(), "01010002");
    key(Qt::Key_Return);
    EXPECT_EQ(w->cell(LineRole::GoodsName, 1), "布洛芬");
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "8.00");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::StoreName)) << "two warehouses: the cursor stops on the warehouse";

    go(LineRole::GoodsId, 2);
    QTest::keyClicks(grid(), "WSS");
    ChoosingInPicker("Material_ID", "01010003", [&] { key(Qt::Key_Return); });
    EXPECT_EQ(w->cell(LineRole::GoodsId, 2), "01010003");
    EXPECT_EQ(w->cell(LineRole::GoodsName, 2), "维生素C");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::StoreName));
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(InDentKeys, RightArrowPassesTheNameColumn)
{
    go(LineRole::GoodsId, 1);
    key(Qt::Key_Right);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::StoreName));
    key(Qt::Key_Right);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::GoodsId));
}

// With the grid focused, Alt+S presses 保存S as a click would (here refused: no supplier); the
// quantity cell keeps its text.
TEST_F(InDentKeys, AltLetterPressesTheWindowsButtonFromTheGrid)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->setCell(LineRole::GoodsId, 1, "01010001");
    w->setCell(LineRole::GoodsName, 1, "阿莫西林");
    w->setCell(LineRole::Num, 1, "7");
    go(LineRole::Num, 1);
    ASSERT_EQ(QApplication::focusWidget(), grid());
    QSignalSpy pressed(w->btnOK, &QPushButton::clicked);
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }, 2000));
    EXPECT_EQ(w->cell(LineRole::Num, 1), "7");
    EXPECT_FALSE(msgs.texts().isEmpty()) << "the save's checks ran";
}

// The order received into stock: the valid-until cell takes digits only, and a refusal at the
// receiving names the row.
class InDentReceiveKeys : public InDentCallerTest {
protected:
    void SetUp() override
    {
        InDentCallerTest::SetUp();
        SysPara.ViewBatch_No = SysPara.ViewCreate_Date = SysPara.ViewValid_Date = QStringLiteral("Y");
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'"}), QString());
        ASSERT_FALSE(purchasing::SaveNewInDent(order(2)).isEmpty());
        openCaller();
        msgs.clear();
    }
};

TEST_F(InDentReceiveKeys, ValidUntilTakesTheStockInRuleAndTheRefusalNamesTheRow)
{
    onShow = [this](TInDent_F* w) {
        QTableWidget* grid = w->StringGrid1;
        const auto typeAt = [&](LineRole role, int row, const char* keys) {
            grid->setFocus();
            grid->setCurrentCell(row, w->col(role));
            QTest::keyClicks(grid, QString::fromLatin1(keys));
        };
        w->cbAllIn->click();
        for (int r = 1; r <= 2; ++r)
            w->setCell(LineRole::BatchNo, r, QStringLiteral("B%1").arg(r));
        typeAt(LineRole::ValidDate, 1, "2028-10-31");
        EXPECT_EQ(w->cell(LineRole::ValidDate, 1), "20281031") << "the dashes are dropped as in the stock-in";
        typeAt(LineRole::ValidDate, 2, "2028-10-3");
        EXPECT_EQ(w->cell(LineRole::ValidDate, 2), "2028103");
        msgs.clear();
        w->btnOK->click();
        EXPECT_EQ(msgs.last(),
                  QStringLiteral("第2行：有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n"
                                 " 不输入日默认为1日，如：200506默认为20050601"));
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_EQ(grid->currentColumn(), w->col(LineRole::ValidDate));
        EXPECT_TRUE(w->isVisible());
    };
    caller.setFocusedCell(0, 0);
    hooks::purchasing::InDentToStock(&caller);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
}

} // namespace PRADOMI_TEST_FILE
