// Reopening a purchase order from a query grid (TDBVar.ReopenInDent): modify and browse on the
// real order window, the own-data rule, the locks by state, the save of a modification with the
// caller found again on the order.
#include "indent_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/tdbvar_unit.h"
#include "purchasing/tindent_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

namespace {

// CG261214001 ('N'): lines RowNo 1 and 3 (a line was deleted), warehouses 1 and 2.
// CG261214002 ('G'): one line, 2 of 4 received, a stock-in line refers to it.
// CG261214003 ('R', taken over by a receipt): one line, nothing received.
QString orderLine(const char* no, int listNo, int rowNo, const char* goods, int store, double num, double price,
                  double received, const char* state, double total)
{
    // The arg() calls follow the placeholder numbers, not the parameter order: store fills %9 and
    // state %10, although store is an earlier parameter than num. Each arg() replaces the lowest
    // marker left, so a new column needs its number and its call at the same place in the chain.
    // The price with tax is worked out here, 2 giving 2.26, while the total is passed in.
    return QStringLiteral("insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, Deliver_Date, Deliver_Addr, "
                          "SupplierCom_ID, Material_ID, In_Num, Unit_Price, Tax_Rate, UnitPrice_Tax, Should_Amt, "
                          "Row_Remark, Handle_Man, Input_Man, Input_Date, Remark, StorePos_ID, Indent_State, InI_Num, "
                          "InDent_Date, Self_No) values ('U1', %1, '%2', %3, '2026-12-20', '门口', '0300001', '%4', "
                          "%5, %6, 0.13, %7, %8, '', '李四', '张三', '2026-12-14', '说明', %9, '%10', %11, "
                          "'2026-12-14', 'CG')")
        .arg(listNo)
        .arg(QLatin1String(no))
        .arg(rowNo)
        .arg(QLatin1String(goods))
        .arg(num)
        .arg(price)
        .arg(price * 1.13)
        .arg(total)
        .arg(store)
        .arg(QLatin1String(state))
        .arg(received);
}

// Seeds three orders in different states and opens the calling grid on them. A test sets onShow
// first and then calls reopen(), because the order window comes up inside that call; what the
// window did is checked afterwards through shown, msgs and the table.
class ReopenInDentTest : public InDentCallerTest {
protected:
    void SetUp() override
    {
        InDentCallerTest::SetUp();
        // write() gives back an empty text when all statements went through, so a failed insert
        // stops the set-up with its error shown. The order's total stands on its first line: 4 x 2
        // + 3 x 5 = 23 on RowNo 1 and 0 on RowNo 3.
        ASSERT_EQ(sqlrows::write(db, {orderLine("CG261214001", 1, 1, "01010001", 1, 4, 2, 0, "N", 23),
                                      orderLine("CG261214001", 2, 3, "01010002", 2, 3, 5, 0, "N", 0),
                                      orderLine("CG261214002", 3, 1, "01010001", 1, 4, 2, 2, "G", 8),
                                      orderLine("CG261214003", 4, 1, "01010003", 1, 5, 1, 0, "R", 5),
                                      "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, "
                                      "In_Num, Indent_No) values ('U1', 1, 'RK1', 1, '01010001', 2, 'CG261214002')"}),
                  QString());
        // The rows must be in the table by now, since reopen() looks the order up in the caller's
        // model without reading the query again.
        openCaller();
    }

    // Focuses the order's row in the caller and reopens it from there; 'E' modifies, '0' and 'X'
    // browse. A failed assertion here leaves just this helper, not the test, so the callers check
    // shown as well.
    void reopen(const char* no, QChar mode)
    {
        const int row = caller.model()->locate(caller.model()->fieldIndex(QStringLiteral("InDent_No")), QLatin1String(no));
        ASSERT_GE(row, 0);
        caller.setFocusedCell(row, 0);
        hooks::purchasing::ReopenInDent(&caller, mode);
    }

    // Trimmed, so that blanks around the stored number do not spoil the comparison.
    QString focusedNo() const
    {
        return caller.model()->value(caller.focusedRow(), QStringLiteral("InDent_No")).toString().trimmed();
    }

};

// Follows one modification from the grid to the table and back: the controls as loaded, a changed
// number together with an added line, the rows saved, then the row focused in the caller.
TEST_F(ReopenInDentTest, ModifyingAnOrderNotReceivedSavesItUnderItsNewNumber)
{
    onShow = [this](TInDent_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("修改订单"));
        EXPECT_EQ(w->property("OpenMode").toString(), QStringLiteral("E"));
        EXPECT_TRUE(w->CloseAfterSave);
        EXPECT_EQ(w->LoadedNo, QStringLiteral("CG261214001"));
        EXPECT_EQ(w->width(), 1279);
        EXPECT_TRUE(w->btnAdd->isHidden());
        EXPECT_FALSE(w->btnOK->isHidden());
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_TRUE(w->btnPrint->isEnabled());
        EXPECT_FALSE(w->eInDent_No->isReadOnly());
        EXPECT_TRUE(w->eSupplierCom_ID->isEnabled());
        EXPECT_EQ(w->eInDent_No->text(), QStringLiteral("CG261214001"));
        EXPECT_EQ(w->eSupplierCom_ID->text(), QStringLiteral("0300001"));
        EXPECT_EQ(w->eInDent_State->text(), QStringLiteral("未入库"));
        EXPECT_EQ(w->eDeliver_Addr->text(), QStringLiteral("门口"));
        EXPECT_EQ(w->eRemark->toPlainText(), QStringLiteral("说明"));
        // Grid row 0 is the heading, so lines start at 1. The gap left by the deleted line does
        // not show: RowNo 1 and 3 stand in grid rows 1 and 2.
        QStringList goods;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            goods << w->cell(LineRole::GoodsId, r);
        EXPECT_EQ(goods, QStringList({"01010001", "01010002"}));
        // The new line and the new number in one save.
        w->eInDent_No->setText(QStringLiteral("CG261214009"));
        // Four rows are the heading and three lines, which makes grid row 3 the new one.
        w->StringGrid1->setRowCount(4);
        w->setCell(LineRole::GoodsId, 3, QStringLiteral("01010003"));
        w->setCell(LineRole::GoodsName, 3, QStringLiteral("维生素C"));
        w->setCell(LineRole::StoreId, 3, QStringLiteral("1"));
        w->setCell(LineRole::StoreName, 3, QStringLiteral("一号库"));
        w->setCell(LineRole::Num, 3, QStringLiteral("1"));
        w->setCell(LineRole::UnitPrice, 3, QStringLiteral("3"));
        // The cells were set from code, so the totals are worked out again before the save takes
        // them.
        w->RecalcTotals();
        w->btnOKClick();
        // A refusal would leave its text here, and the comparison would print it.
        EXPECT_EQ(msgs.texts(), QStringList());
    };
    reopen("CG261214001", 'E');
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // Saved lines keep their RowNo. The new one gets 4, one above the highest, and the free 2 is
    // not filled.
    EXPECT_EQ(texts("select RowNo || ':' || Material_ID || ':' || Indent_State from aIndent where "
                    "InDent_No='CG261214009' order by RowNo"),
              QStringList({"1:01010001:N", "3:01010002:N", "4:01010003:N"}));
    // The order moved to the new number; no copy stays under the old one.
    EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214001'"), QStringLiteral("0"));
    // The old 23 plus the new line's 1 x 3, again held on the first line.
    EXPECT_EQ(text("select Should_Amt from aIndent where InDent_No='CG261214009' and RowNo=1").toDouble(), 26.0);
    // The caller reads its query again and stands on the order.
    EXPECT_EQ(focusedNo(), QStringLiteral("CG261214009"));
}

// Here 2 of 4 are already received. The supplier is disabled while the number is merely read-only,
// so the two locks are checked by different properties; the order with nothing received has both
// open.
TEST_F(ReopenInDentTest, ReceivedOrderKeepsSupplierAndNumber)
{
    onShow = [](TInDent_F* w) {
        EXPECT_FALSE(w->eSupplierCom_ID->isEnabled());
        EXPECT_TRUE(w->eInDent_No->isReadOnly());
    };
    reopen("CG261214002", 'E');
    EXPECT_EQ(shown, 1);
}

TEST_F(ReopenInDentTest, NumberLongerOrTakenIsRefused)
{
    struct Case {
        const char* number;
        const char* message;
    };
    // The first number has 12 characters and fails on length. The second has the permitted 11 and
    // belongs to another seeded order, so it gets as far as the check for duplicates.
    for (const Case& c : {Case{"CG2612140011", "采购订单号不能大于11位！"}, Case{"CG261214002", "此采购订单号已存在！"}}) {
        SCOPED_TRACE(c.number);
        // Messages add up within a test, so the first case's text would otherwise still be there
        // for the second.
        msgs.clear();
        // Capturing c by reference holds because reopen() runs this before the loop moves on.
        onShow = [&](TInDent_F* w) {
            w->eInDent_No->setText(QLatin1String(c.number));
            w->btnOKClick();
            EXPECT_TRUE(w->btnOK->isEnabled());  // save enabled again after the refusal
        };
        reopen("CG261214001", 'E');
        EXPECT_TRUE(msgs.texts().contains(QString::fromUtf8(c.message))) << qPrintable(msgs.texts().join('|'));
        // Both lines are still under the old number, so the refused save wrote nothing.
        EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214001'"), QStringLiteral("2"));
    }
}

TEST_F(ReopenInDentTest, StateAfterAModification)
{
    struct Case {
        const char* number;
        const char* state;
    };
    // 'R' is not kept: no stock-in line refers to the order; 2 of 4 received is short.
    for (const Case& c : {Case{"CG261214003", "N"}, Case{"CG261214002", "G"}}) {
        SCOPED_TRACE(c.number);
        // Saves without touching anything, so a changed state comes from the save itself: 0 of 5
        // received turns 'R' into 'N', and 2 of 4 leaves 'G'.
        onShow = [](TInDent_F* w) { w->btnOKClick(); };
        reopen(c.number, 'E');
        // With distinct, a single value in the list also proves that the lines of the order agree
        // on their state.
        EXPECT_EQ(texts(QStringLiteral("select distinct Indent_State from aIndent where InDent_No='%1'")
                            .arg(QLatin1String(c.number))),
                  QStringList({QLatin1String(c.state)}));
    }
}

TEST_F(ReopenInDentTest, OwnDataRuleRefusesBeforeAnyWindow)
{
    // From here on the operator is not the one who entered the seeded orders, which is what the
    // rule compares.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"VI"}));
    reopen("CG261214001", 'E');
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(msgs.texts(), QStringList({"对不起，权限不够，您只能操作以您身份录入的数据！"}));
    // Browsing is not under the rule.
    reopen("CG261214001", '0');
    // The refused call did not count, so 1 stands for the browse window alone.
    EXPECT_EQ(shown, 1);
}

// The grid itself stays enabled and the lock works cell by cell through CellSelectable, which
// takes the column before the row. Heading row 0 and column 0 are left out of the loop.
TEST_F(ReopenInDentTest, BrowseLeavesEveryCellReadOnly)
{
    onShow = [](TInDent_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("浏览订单"));
        EXPECT_TRUE(w->btnOK->isHidden());
        EXPECT_TRUE(w->btnCancel->isHidden());
        EXPECT_TRUE(w->btnPrint->isEnabled());
        EXPECT_TRUE(w->StringGrid1->isEnabled());
        EXPECT_FALSE(w->eRemark->isEnabled());
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            for (int c = 1; c < w->StringGrid1->columnCount(); ++c)
                EXPECT_FALSE(w->CellSelectable(c, r)) << r << "," << c;
    };
    reopen("CG261214001", 'X');
    EXPECT_EQ(shown, 1);
}

} // namespace

} // namespace PRADOMI_TEST_FILE
