// The repair-order line query on a keltrix database: one row per line with its order, the commands
// by the focused order's state after a query and on mouse presses (not on key moves), the delete of
// the whole order from any of its lines, new then query, the modified order found again, the print
// with the list's statement, the car handed back, the clean-up of the unit's orphan lines on opening
// and a failing query; the settlement of a settled order reached through 关联 › 结算信息.
#include "carfixwindow_fixture.h"
#include "settle_fixture.h"

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "repair/carfixqry.h"
#include "repair/carmemoqry.h"
#include "repair/tcarmemoqry_f.h"
#include "repair/tcarsettle_f.h"
#include "repair/tqrybsettle_f.h"
#include "support/operatorrights.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/querycommands.h"

namespace PRADOMI_TEST_FILE {

// Unit 01 holds three orders with five lines, unit 02 one order with one line. The tests count on
// these rows: the fees of unit 01 add up to 100 + 80 + 20 + 50 + 70 = 320, and both units use
// Fix_ID 1, so a statement that forgets the unit shows up.
class CarMemoQry : public CarFixWindowDb {
protected:
    void SetUp() override
    {
        // Has to come first, because the rows below go into the database the base fixture
        // prepares.
        CarFixWindowDb::SetUp();
        // WX1 报修 with three lines, WX2 已领料 (named by a sales-out), WX3 已结算; an order of another unit.
        addOrder(1, "WX1", "张三", "京A1", "2026-11-01", "Car_Type, CarCom_Name, Car_KM", "'桑塔纳', '张家', 9000");
        addOrder(2, "WX2", "李四", "京A2", "2026-11-02");
        addOrder(3, "WX3", "王五", "京A3", "2026-11-03");
        // WX2 gets more than its state: an aOutMemo row carries its Fix_No, so there is a
        // sales-out behind it. WX1 keeps the state it was added with.
        ASSERT_EQ(write({"update bCarFix set CurState='O' where Fix_ID=2", "update bCarFix set CurState='S' where Fix_ID=3",
                         "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Fix_No, PerOut_Date) "
                         "values ('01', 'CK2', 1, 1, 'WX2', '2026-11-02')",
                         line(1, 1, "FW000001", 100), line(1, 2, "FW000002", 80), line(1, 3, "FW000001", 20),
                         line(2, 1, "FW000002", 50), line(3, 1, "FW000001", 70),
                         "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, UpCar_Date, CurState) "
                         "values ('02', 1, 'WX9', '2026-11-01', 'I')",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Fee) "
                         "values ('02', 1, 1, 'FW000001', 5)"}),
                  QString());
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, while the database behind its
        // query is still there.
        list.reset();
        CarFixWindowDb::TearDown();
    }
    static QString line(int fixId, int row, const char* item, int fee)
    {
        // The values are pasted into the text, so item must be a plain code without quotes or
        // percent signs. The unit is fixed at 01; lines of other units are written out by the
        // tests.
        return QStringLiteral("insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Work_Fee) "
                              "values ('01', %1, %2, '%3', '施工', %4)")
            .arg(fixId)
            .arg(row)
            .arg(QString::fromLatin1(item))
            .arg(fee);
    }

    repair::TCarMemoQry_F* query()
    {
        // The fixture keeps ownership. The returned pointer is valid until the next call of
        // query() or the teardown, both of which destroy the window.
        list = std::make_unique<repair::TCarMemoQry_F>();
        list->btnGetCarInfor->setVisible(true);
        list->resize(1000, 600);
        // The window is sized and shown so that the rows have real rectangles for press() to aim
        // at.
        list->show();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(list->RunQuery());
        return list.get();
    }
    QStringList listed(const char* field = "Fix_No") const
    {
        QStringList out;
        for (int r = 0; r < list->query()->rowCount(); ++r)
            out << list->query()->value(r, QString::fromLatin1(field)).toString().trimmed();
        // Sorting makes the expectations independent of the grid's order. It also means that lists
        // of two fields cannot be matched row by row: each comparison checks how often a value
        // occurs, not which line it stands on.
        out.sort();
        return out;
    }
    // Focuses the first line of the order, as a move does (no states set).
    void focus(const char* fixNo) { shared::FocusRowOf(list->grid(), QStringLiteral("Fix_No"), QString::fromUtf8(fixNo)); }
    // A mouse press on the focused line.
    void press()
    {
        // Needs a current row, so focus() or a query comes first. visualRect is in viewport
        // coordinates, which is why the viewport and not the view receives the events.
        QTableView* v = list->grid()->view();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->currentIndex()).center());
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->currentIndex()).center());
    }
    // 带回, 删除, 结算信息, 领料信息.
    QList<bool> states() const
    {
        // The expected lists in the state test use this same order; a change here has to be made
        // there too.
        return {list->btnGetCarInfor->isEnabled(), list->btnDel->isEnabled(),
                list->item(QStringLiteral("NSettle")).isEnabled(), list->item(QStringLiteral("NOutInfor")).isEnabled()};
    }

    std::unique_ptr<repair::TCarMemoQry_F> list;
};

TEST_F(CarMemoQry, OneRowPerLineWithItsOrderOfTheUnit)
{
    query();
    EXPECT_EQ(listed(), (QStringList{"WX1", "WX1", "WX1", "WX2", "WX3"}));
    // 报修 appears three times because WX1 has three lines and each line repeats the state of its
    // order.
    EXPECT_EQ(listed("CurState"), (QStringList{"已结算", "已领料", "报修", "报修", "报修"}));
    EXPECT_EQ(listed("Material_Name"), (QStringList{"四轮定位", "四轮定位", "更换机油", "更换机油", "更换机油"}));
    TDataGrid* g = list->grid();
    EXPECT_EQ(g->columnIndex(QStringLiteral("Client_IDF")), 6);
    EXPECT_FALSE(g->isColumnVisible(g->columnIndex(QStringLiteral("Fix_ID"))));
    EXPECT_EQ(g->footerText(g->columnIndex(QStringLiteral("Work_Fee"))).remove(QLatin1Char(',')).toDouble(), 320.0);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The states follow the row a query leaves focused and a mouse press, never a key move.
TEST_F(CarMemoQry, StatesByTheFocusedOrderOnQueryAndMousePressOnly)
{
    query();
    // The expectation is computed from whichever row the query left focused, so this check does
    // not depend on the sort order.
    const auto s = repair::CarFixStatesFor(list->currentValue(QStringLiteral("CurState")), QChar());
    EXPECT_EQ(states(), (QList<bool>{s.bringBack, s.del, s.settleInfo, s.partsInfo}));
    // The flags stand in the order of states(): bring back, delete, settlement, parts. For a
    // settled order such as WX3 that gives false, false, true, true.
    struct Case {
        const char* fixNo;
        QList<bool> expected;
    } cases[] = {
        {"WX2", {false, false, false, true}},
        {"WX3", {false, false, true, true}},
        {"WX1", {true, true, false, false}},
    };
    for (const Case& c : cases) {
        // Taken before the focus moves, to separate the effect of the move from that of the press.
        const QList<bool> before = states();
        focus(c.fixNo);
        EXPECT_EQ(states(), before) << c.fixNo;  // a move alone changes nothing
        press();
        EXPECT_EQ(states(), c.expected) << c.fixNo;
    }
    // A key move to the order's next line and beyond leaves them too.
    focus("WX3");
    press();
    const QList<bool> settled = states();
    QTest::keyClick(list->grid()->view(), Qt::Key_Up);
    QTest::keyClick(list->grid()->view(), Qt::Key_Up);
    // Without this the next check would prove little: states that stay the same mean something
    // only if the keys really left WX3.
    EXPECT_NE(list->currentValue(QStringLiteral("Fix_No")), "WX3");
    EXPECT_EQ(states(), settled);
    // Modify and print stay available even with the states of a settled order, unlike the four
    // commands in states().
    EXPECT_TRUE(list->btnUpdate->isEnabled());
    EXPECT_TRUE(list->btnPrintFix->isEnabled());
}

TEST_F(CarMemoQry, DeleteFromAnyLineRemovesTheWholeOrder)
{
    query();
    focus("WX3");
    list->btnDel->setEnabled(true);  // as a key move would leave it
    // The handler is called directly, so the refusal has to come from its own look at the order
    // and not from the button being disabled.
    list->btnDelClick();
    focus("WX2");
    list->btnDelClick();
    // Two refusals and no question between them: both orders are turned down before the user is
    // asked to confirm.
    EXPECT_EQ(msgs.texts(), (QStringList{"此报修单已结算，不能删除！", "此报修单已被出库表使用，不能删除！"}));
    // The second line of WX1.
    for (int r = 0; r < list->query()->rowCount(); ++r)
        if (list->query()->value(r, QStringLiteral("Fix_No")).toString() == "WX1"
            && list->query()->value(r, QStringLiteral("RowNo")).toInt() == 2)
            list->grid()->setFocusedCell(r, 2);
    // Makes sure that the focus is on the middle line, so that the deletion starts from a line
    // that is not the order's first.
    ASSERT_EQ(list->currentValue(QStringLiteral("RowNo")), "2");
    // Answering No must leave the three lines of WX1 in place.
    msgs.answer(IDNO);
    list->btnDelClick();
    EXPECT_EQ(one("select count(*) from bCarSubFix where ComUnit_ID='01' and Fix_ID=1"), "3");
    msgs.answer(IDYES);
    list->btnDelClick();
    EXPECT_EQ(msgs.texts().last(), "确实要删除当前单据吗？");
    EXPECT_EQ(one("select count(*) from bCarFix where ComUnit_ID='01' and Fix_ID=1"), "0");
    EXPECT_EQ(one("select count(*) from bCarSubFix where ComUnit_ID='01' and Fix_ID=1"), "0");
    // This line belongs to Fix_ID 1 as well, so it survives only if the deletion also goes by
    // unit.
    EXPECT_EQ(one("select count(*) from bCarSubFix where ComUnit_ID='02'"), "1");
    // The list has been read again without a RunQuery in the test; the handler takes care of that.
    EXPECT_EQ(listed(), (QStringList{"WX2", "WX3"}));
}

TEST_F(CarMemoQry, RefusedRightDeletesNothing)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("CX")}));
    query();
    focus("WX1");
    press();
    // Yes is prepared on purpose: if the right were not checked, the question would be answered
    // and the order would be gone.
    msgs.answer(IDYES);
    list->btnDelClick();
    EXPECT_EQ(one("select count(*) from bCarFix where Fix_ID=1 and ComUnit_ID='01'"), "1");
    // The refusal is the sole message, so the confirmation was not reached.
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
}

// 新建 saves through the order window, then 查询 shows the new order; 修改 finds the order again.
TEST_F(CarMemoQry, NewThenQueryAndModifyFindsTheOrderAgain)
{
    query();
    QStringList opened;
    // Takes the place of running the order window. It notes the class of the window it is given
    // and then writes the order directly, so no input has to be typed. The earlier runner is kept
    // to be put back afterwards.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* w) {
        opened << QString::fromLatin1(w->metaObject()->className());
        EXPECT_EQ(write({"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, UpCar_Date, CurState) "
                         "values ('01', 0, 'WX0', '2026-11-04', 'I')",
                         line(0, 1, "FW000001", 10)}),
                  QString());
        // Together with the result 1 this plays the part of a finished save, which the real window
        // does not perform here.
        TDBVarUnit::DocSaved = true;
        return 1;
    });
    list->btnAddClick();
    EXPECT_EQ(listed(), (QStringList{"WX0", "WX1", "WX1", "WX1", "WX2", "WX3"}));

    focus("WX2");
    // The runner writes WX0 again on its second run. Removing the rows first keeps that insert
    // from meeting its own earlier rows.
    ASSERT_EQ(write({"delete from bCarSubFix where ComUnit_ID='01' and Fix_ID=0",
                     "delete from bCarFix where ComUnit_ID='01' and Fix_ID=0"}),
              QString());
    list->btnUpdateClick();
    FormRegistry::setModalRunner(previous);
    // One entry for the new order and one for the modification, both through the same window
    // class.
    EXPECT_EQ(opened, (QStringList{"repair::TCarFix_F", "repair::TCarFix_F"}));
    // The list was read again after the window closed and WX0 came back into it, yet the focus is
    // on the order that was modified.
    EXPECT_EQ(list->currentValue(QStringLiteral("Fix_ID")), "2");
    EXPECT_EQ(list->currentValue(QStringLiteral("Fix_No")), "WX2");
}

TEST_F(CarMemoQry, PrintsWithTheListsStatementAndHandsTheCarBack)
{
    auto* w = query();
    w->cbDate->setChecked(true);
    // Both ends are the same day, so the range has to include its bounds: 2026-11-01 keeps the
    // three lines of WX1 and drops WX2 of the day after.
    w->eBeginDate->setDate(QDate(2026, 11, 1));
    w->eEndDate->setDate(QDate(2026, 11, 1));
    w->AddCondition();
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(listed(), (QStringList{"WX1", "WX1", "WX1"}));
    w->btnPrintFixClick();
    // The recorded call is read by position: 0 is the title, 1 the statement, 2 the number of the
    // order. Finding the date in the statement shows that the print uses the condition of the list
    // and not the whole view.
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0][0], "报修单");
    EXPECT_TRUE(prints[0][1].contains(QStringLiteral("from V_bCarSubFix where 1=1"))) << qPrintable(prints[0][1]);
    EXPECT_TRUE(prints[0][1].contains(QStringLiteral("'2026-11-01'"))) << qPrintable(prints[0][1]);
    EXPECT_EQ(prints[0][2], "WX1");
    EXPECT_EQ(prints[0][4], "V");

    // Only position 3 is filled beforehand, to show that it is kept. The hand-over writes car
    // type, plate and car owner to 0 to 2, the order number to 4, and adds the mileage as a sixth
    // entry, giving 桑塔纳, 京A1, 张家, 客户, WX1, 9000.
    CodeResult.crFields = QStringList{"", "", "", "客户", ""};
    // The flag is static and outlives a test. It is cleared here so that true afterwards comes
    // from the handler, and again at the end for the tests that follow.
    TDBVarUnit::AutoInFlag = false;
    msgs.answer(IDYES);
    w->btnGetCarInforClick();
    EXPECT_EQ(msgs.texts().last(), "确实要将 京A1 的信息带回出库界面吗？");
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(CodeResult.crFields, (QStringList{"桑塔纳", "京A1", "张家", "客户", "WX1", "9000"}));
    TDBVarUnit::AutoInFlag = false;
}

TEST_F(CarMemoQry, SettledOrderIsNotHandedBack)
{
    query();
    focus("WX3");
    // Puts the button in a state that does not fit the focused order, as a key move could leave
    // it; the handler must still refuse.
    list->btnGetCarInfor->setEnabled(true);
    // A marker value: if the handler touched the fields before refusing, it would be lost.
    CodeResult.crFields = QStringList{"x"};
    TDBVarUnit::AutoInFlag = false;
    list->btnGetCarInforClick();
    EXPECT_EQ(msgs.texts(), QStringList{"此报修单已结算，不能回带！"});
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(CodeResult.crFields, QStringList{"x"});
}

// Opening removes the lines of the current unit whose order is gone, and no other unit's.
TEST_F(CarMemoQry, OpeningRemovesTheUnitsOrphanLinesOnly)
{
    // Written before the window exists, because creating the window is what triggers the clean-up.
    // Unit 00001 uses the same Fix_ID 7 and also ends in 01, so a deletion by Fix_ID alone, or by
    // a loose match of the unit, would take its line too.
    ASSERT_EQ(write({line(7, 1, "FW000001", 1),
                     "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('00001', 7, 1, 'FW000001')",
                     "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('02', 8, 1, 'FW000001')"}),
              QString());
    list = std::make_unique<repair::TCarMemoQry_F>();
    EXPECT_EQ(column("select ComUnit_ID || '/' || Fix_ID from bCarSubFix where Fix_ID in (7, 8) order by 1"),
              (QStringList{"00001/7", "02/8"}));
    // The five lines from SetUp; the sixth, the orphan of order 7, is gone.
    EXPECT_EQ(one("select count(*) from bCarSubFix where ComUnit_ID='01'"), "5");
    EXPECT_EQ(list->query()->rowCount(), 0);  // nothing queried yet
}

TEST_F(CarMemoQry, FailingQueryLeavesTheGridEmptyAndPrintsNothing)
{
    query();
    focus("WX1");
    // The press enables the commands for WX1 first, so that finding them disabled after the
    // failure is a real change.
    press();
    // The condition names a column that does not exist, so the statement itself fails; this is not
    // a query that merely finds nothing.
    list->AppendBaseFilter({QStringLiteral(" and No_Such_Column=1 "), {}});
    EXPECT_FALSE(list->RunQuery());
    EXPECT_EQ(list->query()->rowCount(), 0);
    EXPECT_FALSE(list->btnUpdate->isEnabled());
    EXPECT_FALSE(list->btnDel->isEnabled());
    EXPECT_FALSE(list->btnPrintFix->isEnabled());
    // Called directly, past the disabled button, to show that the handler itself prints nothing
    // without a row.
    list->btnPrintFixClick();
    EXPECT_TRUE(prints.isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    msgs.shown.clear();
}

TEST_F(CarMemoQry, GoCarDateConditionComparesText)
{
    auto* w = query();
    // The kind follows the field and not its caption: 进厂日期 speaks of a date but is compared as
    // text, while 报修日期 is a real date.
    w->chooseField(QStringLiteral("进厂日期"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Text);
    w->chooseField(QStringLiteral("报修日期"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Date);
    EXPECT_FALSE(w->offeredCaptions().contains(QStringLiteral("编号")));
    EXPECT_FALSE(w->offeredCaptions().contains(QStringLiteral("车颜色")));
}

// The repair-order window's 明细查询 opens the real window once.
TEST_F(CarMemoQry, OpenedOnceFromTheMenu)
{
    main = std::make_unique<TMain_F>();
    // Called twice in a row, as a user choosing the menu item again would do; the window found
    // afterwards is looked up by its form name.
    shared::OpenCarMemoQry();
    shared::OpenCarMemoQry();
    auto* q = qobject_cast<repair::TCarMemoQry_F*>(main->FindOpenForm(QStringLiteral("CarMemoQry_F")));
    ASSERT_NE(q, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(q->windowTitle(), "报修单明细查询");
    // Opening alone does not query, although SetUp has written lines that would match.
    EXPECT_EQ(q->query()->rowCount(), 0);
}

// 关联 › 结算信息 on a line of a settled order lists its settlement; 浏览结算单 there opens the real
// settlement window on it.
class CarMemoSettled : public SettleDb {};

TEST_F(CarMemoSettled, SettleInfoReachesTheSettlementWindow)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    SysPara.EditionNo = '4';
    // The order is set to settled by hand, and the bSettle row names it in Fix_No. That shared
    // number is what connects the order to its settlement.
    ASSERT_EQ(write({"update bCarFix set CurState='S', UpCar_Date='2026-12-10' where Fix_No='WX2612001'",
                     "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Retail_Price, "
                     "Settle_Date, Fix_No) values ('01', 'XS001', 1, 'FW0001', 1, 100, 100, '2026-12-10', 'WX2612001')"}),
              QString());
    QStringList seen;
    // This runner is entered twice, one call inside the other: running NViewSettle in the
    // settlement list opens the settlement window, which comes back here before the first call
    // returns. The entry of the list is therefore added first.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&seen](QWidget* w) {
        if (auto* linked = qobject_cast<repair::TQrybSettle_F*>(w)) {
            // -1 tells a query that was not opened from one that is open but empty.
            seen << QStringLiteral("list %1").arg(linked->query()->isOpen() ? linked->query()->rowCount() : -1);
            linked->runCommand(QStringLiteral("NViewSettle"));
        } else if (auto* s = qobject_cast<repair::TCarSettle_F*>(w)) {
            seen << s->windowTitle() + QLatin1Char(' ') + QString(s->Mode) + QLatin1Char(' ') + s->eFix_No->text();
        }
        return 0;
    });
    repair::TCarMemoQry_F list;
    ASSERT_TRUE(list.RunQuery());
    shared::FocusRowOf(list.grid(), QStringLiteral("Fix_No"), QStringLiteral("WX2612001"));
    // Called by hand, because moving the focus does not update the commands and there is no mouse
    // press in this test.
    list.UpdateRowCommands();
    EXPECT_TRUE(list.item(QStringLiteral("NSettle")).isEnabled());
    list.NSettleClick();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(seen, (QStringList{"list 1", "浏览结算单 0 WX2612001"}));
}

} // namespace PRADOMI_TEST_FILE
