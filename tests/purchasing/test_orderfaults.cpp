// The refusals of a purchase order's save as one table of spoiled orders: each goes through the one
// reporter, which shows its text and puts the cursor on its control or cell; nothing is stored.
#include "indent_fixture.h"

#include <QLineEdit>
#include <QTableWidget>

#include "core/linegrid.h"
#include "purchasing/tindent_f.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

// Each test gets its own order window, made through the form registry by class name; line() and
// fillValid() give it a complete order that a test then spoils in one respect.
class OrderFaults : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        w.reset(qobject_cast<TInDent_F*>(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp has failed, and w is null then.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
    }
    void line(int row, const char* id, const char* name, const char* store, const char* storeName, const char* num,
              const char* price)
    {
        setPaperLine(w.get(), row, id, name, store, storeName, num, price);
    }
    // Two lines that differ in goods and in warehouse, so the duplicate refusal cannot come up
    // before the one a case is after. The amounts are 4 × 2 = 8 and 3 × 5 = 15.
    void fillValid()
    {
        w->eSupplierCom_ID->setText(QStringLiteral("0300001"));
        w->eInDent_Date->setDate(QDate(2026, 12, 14));
        line(1, "01010001", "阿莫西林", "1", "一号库", "4", "2");
        line(2, "01010002", "布洛芬", "2", "二号库", "3", "5");
        w->RecalcTotals();
    }

    // Created without a parent, so this pointer is the window's only owner.
    std::unique_ptr<TInDent_F> w;
};

TEST_F(OrderFaults, EachRefusalShowsItsTextAndFocusesItsTarget)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing and reach the window and line() through the fixture passed
        // in.
        std::function<void(OrderFaults*)> spoil;
        const char* text;
        const char* control;  // the focused control; empty: a cell of the grid
        int row = 0;
        LineRole role = LineRole::GoodsId;
    };
    const Case cases[] = {
        {"no number", [](OrderFaults* t) { t->w->eInDent_No->clear(); }, "订单号不能为空！", "eInDent_No"},
        {"row 1 empty", [](OrderFaults* t) { t->w->setCell(LineRole::GoodsId, 1, QString()); },
         "请双击光标所在处选择商品！", "", 1, LineRole::GoodsId},
        {"unknown supplier", [](OrderFaults* t) { t->w->eSupplierCom_ID->setText("0399999"); }, "供应商输入错误！",
         "eSupplierCom_ID"},
        {"no supplier", [](OrderFaults* t) { t->w->eSupplierCom_ID->clear(); }, "供应商不能为空！", "eSupplierCom_ID"},
        {"zero quantities, answered No",
         [](OrderFaults* t) {
             t->w->setCell(LineRole::Num, 1, "0");
             t->w->setCell(LineRole::Num, 2, "");
         },
         "数量合计为零，确实要保存吗？", "", 1, LineRole::Num},
        {"quantity too large", [](OrderFaults* t) { t->w->setCell(LineRole::Num, 2, "99999999999999"); }, "数量录入错误！",
         "", 2, LineRole::Num},
        {"price not a number", [](OrderFaults* t) { t->w->setCell(LineRole::UnitPrice, 2, "1.2.3"); }, "价格录入错误！",
         "", 2, LineRole::UnitPrice},
        {"no warehouse", [](OrderFaults* t) { t->w->setCell(LineRole::StoreName, 2, ""); }, "仓库不能为空！", "", 2,
         LineRole::StoreName},
        {"duplicate line", [](OrderFaults* t) { t->line(2, "01010001", "阿莫西林", "1", "一号库", "3", "2"); },
         "第1行和2行的商品重复，\r\n均为 一号库 阿莫西林 单价：2，请手工合并为一行", "", 2, LineRole::GoodsId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves the whole table, so each round drops the last spoiled order and starts
        // a new one; otherwise an earlier fault could be refused in place of this one.
        w->btnOK->setEnabled(false);
        w->btnCancelClick();
        w->btnAddClick();
        fillValid();
        c.spoil(this);
        // Somewhere else first, so that the focus is the reporter's doing.
        w->eRemark->setFocus();
        // No case expects the row remark column, so a cursor left here fails every cell case, even
        // those that expect row 2.
        w->StringGrid1->setCurrentCell(2, w->col(LineRole::RowRemark));
        msgs.clear();
        w->btnOKClick();
        ASSERT_FALSE(msgs.shown.isEmpty());
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.text));
        ASSERT_NE(w->focusWidget(), nullptr);
        if (*c.control) {
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.control));
        } else {
            EXPECT_EQ(w->focusWidget(), w->StringGrid1);
            EXPECT_EQ(w->StringGrid1->currentRow(), c.row);
            EXPECT_EQ(w->StringGrid1->currentColumn(), w->col(c.role));
        }
        // The count covers the whole table, so an order stored by an earlier case would show here
        // too.
        EXPECT_EQ(text("select count(*) from aIndent"), "0");
    }
}

} // namespace PRADOMI_TEST_FILE
