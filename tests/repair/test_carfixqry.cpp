// The repair-order list and the care warning on a keltrix database: the command states by the
// order's state and the picking caller, the guarded delete (also of an order changed after the
// question), the hand-over, the print, the number condition, the lines of the last order, the
// embedded and warning uses.
#include "carfixwindow_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "core/coderesult.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "repair/carfixqry.h"
#include "repair/tcarfixqry_f.h"
#include "core/formregistry.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/query/querycommands.h"

namespace PRADOMI_TEST_FILE {

// The three orders differ in state, due date, mileage and care mark, so each condition tested
// below picks a different subset of them. Changing a value in SetUp therefore shifts the
// expectations of several tests.
class CarFixQry : public CarFixWindowDb {
protected:
    void SetUp() override
    {
        CarFixWindowDb::SetUp();
        // 报修, 已领料 (named by a sales-out), 已结算; lines on the first and the last.
        addOrder(1, "WX1", "张三", "京A1", "2026-11-01", "Car_KM, Return_Date, IsCareWarn", "9000, '2026-12-12', 'Y'");
        addOrder(2, "WX2", "李四", "京A2", "2026-11-02", "Car_KM, Return_Date, IsCareWarn", "60000, '2026-12-19', 'Y'");
        addOrder(3, "WX3", "王五", "京A3", "2026-11-03", "Car_KM, Return_Date, IsCareWarn", "70000, '2026-12-15', 'N'");
        // write returns an error text, empty on success. WX2 gets no service lines on purpose, and
        // the first line of WX3 is FW000002, which the focus test relies on.
        ASSERT_EQ(write({"update bCarFix set CurState='O' where Fix_ID=2", "update bCarFix set CurState='S' where Fix_ID=3",
                         "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Fix_No, PerOut_Date) "
                         "values ('01', 'CK2', 1, 1, 'WX2', '2026-11-02')",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Work_Fee) "
                         "values ('01', 1, 1, 'FW000001', '换油', 100)",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Work_Fee) "
                         "values ('01', 3, 1, 'FW000002', '定位', 80)",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Work_Fee) "
                         "values ('01', 3, 2, 'FW000001', '换油', 20)"}),
                  QString());
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down; left to the unique_ptr it would live
        // until the fixture object is destroyed, which is after TearDown.
        list.reset();
        CarFixWindowDb::TearDown();
    }

    // Opens the list as a caller would: an empty pick is the plain list, "O" and "S" are the
    // picking callers. PickMode is set before the query runs, so the command states are worked out
    // with it. The pointer returned belongs to list and dies with the next call.
    repair::TCarFixQry_F* query(const QString& pick = QString())
    {
        list = std::make_unique<repair::TCarFixQry_F>();
        list->setProperty("PickMode", pick);
        if (!pick.isEmpty())
            list->btnGetCarInfor->setVisible(true);
        EXPECT_TRUE(list->RunQuery());
        return list.get();
    }
    void focus(const char* fixNo)
    {
        shared::FocusRowOf(list->grid(), QStringLiteral("Fix_No"), QString::fromUtf8(fixNo));
        // Called directly after the row is moved, so that the lines and command states a test
        // reads next belong to the focused order.
        list->ShowDocumentLines();
    }
    // Reads one column over the rows in list order, so comparisons with it also check the sorting.
    // Values are trimmed to keep padding out of the comparison.
    QStringList listed(const char* field = "Fix_No") const
    {
        QStringList out;
        for (int r = 0; r < list->query()->rowCount(); ++r)
            out << list->query()->value(r, QString::fromLatin1(field)).toString().trimmed();
        return out;
    }

    std::unique_ptr<repair::TCarFixQry_F> list;
};

TEST(CarFixQryStates, ByStateAndPicker)
{
    // The picker matters in one state only: an order in 已领料 can be brought back by 'S' but not by
    // 'O' or without a picker. Deleting is left to 报修, and 已结算 allows neither deleting nor
    // bringing back.
    struct Case {
        const char* state;
        char pick;
        bool bringBack, del, settle, parts;
    } cases[] = {
        {"报修", 0, true, true, false, false},   {"报修", 'O', true, true, false, false},
        {"报修", 'S', true, true, false, false}, {"已领料", 0, false, false, false, true},
        {"已领料", 'O', false, false, false, true}, {"已领料", 'S', true, false, false, true},
        {"已结算", 0, false, false, true, true},  {"已结算", 'O', false, false, true, true},
        {"已结算", 'S', false, false, true, true},
    };
    for (const Case& c : cases) {
        // A pick of 0 becomes a null QChar, which stands for no picking caller.
        const auto s = repair::CarFixStatesFor(QString::fromUtf8(c.state), c.pick ? QChar(c.pick) : QChar());
        // The four flags are compared as one list, so a failure prints them together with the
        // state and picker.
        EXPECT_EQ((QList<bool>{s.bringBack, s.del, s.settleInfo, s.partsInfo}),
                  (QList<bool>{c.bringBack, c.del, c.settle, c.parts}))
            << c.state << " " << c.pick;
    }
}

TEST_F(CarFixQry, EndsOnTheLastOrderWithItsLinesAndStatesFollowTheFocus)
{
    query(QStringLiteral("S"));
    EXPECT_EQ(listed(), (QStringList{"WX1", "WX2", "WX3"}));
    // No row has been focused by the test yet: the query itself ends on the last order, and its
    // lines and command states are already in place.
    EXPECT_EQ(list->currentDocument(QStringLiteral("Fix_No")), "WX3");
    EXPECT_EQ(list->currentDocument(QStringLiteral("CurState")), "已结算");
    ASSERT_EQ(list->lowerQuery()->rowCount(), 2);
    // The name comes from the catalogue item FW000002, not from the line's own Work_Item, which is
    // 定位.
    EXPECT_EQ(list->lowerQuery()->value(0, QStringLiteral("Material_Name")).toString(), "四轮定位");
    EXPECT_FALSE(list->btnGetCarInfor->isEnabled());
    EXPECT_TRUE(list->item(QStringLiteral("NSettle")).isEnabled());
    focus("WX2");
    EXPECT_TRUE(list->btnGetCarInfor->isEnabled());  // 'S': an issued order can be settled
    EXPECT_FALSE(list->btnDel->isEnabled());
    // WX2 has no lines, so the two rows of WX3 must be gone rather than left standing under the
    // wrong order.
    EXPECT_EQ(list->lowerQuery()->rowCount(), 0);
    focus("WX1");
    EXPECT_TRUE(list->btnDel->isEnabled());
    EXPECT_FALSE(list->item(QStringLiteral("NOutInfor")).isEnabled());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

TEST_F(CarFixQry, MileageConditionComparesNumbers)
{
    auto* w = query();
    // Field, operator and value have to be set before AddCondition, which takes them over as they
    // stand; the query run after it applies the condition.
    w->chooseField(QStringLiteral("行驶里程"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Number);
    w->eCondition->setCurrentText(QStringLiteral(" >="));
    w->eInt->setText(QStringLiteral("50000"));
    w->AddCondition();
    ASSERT_TRUE(w->RunQuery());
    // WX1 with 9000 km shows the difference: compared as text, "9000" sorts after "50000" and
    // would be listed. The cast checked below makes it a comparison of numbers.
    EXPECT_EQ(listed(), (QStringList{"WX2", "WX3"}));
    EXPECT_TRUE(w->QuerySql().sql.contains(QStringLiteral("Car_KM >= cast(? as double precision)")))
        << qPrintable(w->QuerySql().sql);
}

TEST_F(CarFixQry, DeleteRefusalsAndTheWholeOrder)
{
    query();
    focus("WX3");
    // The button is enabled by force to reach the handler, which has to judge the order itself and
    // not rely on the button's state.
    list->btnDel->setEnabled(true);  // a settled order, as a stale state would leave it
    list->btnDelClick();
    focus("WX2");
    list->btnDel->setEnabled(true);
    list->btnDelClick();
    // Exactly two boxes: both orders are refused before the delete question is asked, so no answer
    // had to be set for them.
    EXPECT_EQ(msgs.texts(), (QStringList{"此报修单已结算，不能删除！", "此报修单已被出库表使用，不能删除！"}));
    EXPECT_EQ(one("select count(*) from bCarFix"), "3");

    focus("WX1");
    msgs.answer(IDNO);
    list->btnDelClick();
    EXPECT_EQ(one("select count(*) from bCarFix where Fix_ID=1"), "1");
    msgs.answer(IDYES);
    // After Yes the header and its lines go together, and the list is read again, so WX1 is no
    // longer shown.
    list->btnDelClick();
    EXPECT_EQ(one("select count(*) from bCarFix where Fix_ID=1"), "0");
    EXPECT_EQ(one("select count(*) from bCarSubFix where Fix_ID=1"), "0");
    EXPECT_EQ(listed(), (QStringList{"WX2", "WX3"}));
}

// An order issued or settled after the question stays whole and is refused.
TEST_F(CarFixQry, DeleteOfAnOrderChangedMeanwhileIsRefused)
{
    // A sales-out naming WX1 appears although the order's own state is unchanged. DeleteCarFix is
    // then called directly, without button or question, so the refusal has to come from the delete
    // itself.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Fix_No, PerOut_Date) "
                     "values ('01', 'CK1', 2, 1, 'WX1', '2026-11-05')"}),
              QString());
    auto out = repair::DeleteCarFix(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("WX1"));
    EXPECT_EQ(out.result, repair::CarFixDeleteResult::Refused);
    EXPECT_EQ(out.refusal, "此报修单已被出库表使用，不能删除！");
    // The service line is still there, so a refused delete leaves no half-deleted order.
    EXPECT_EQ(one("select count(*) from bCarSubFix where Fix_ID=1"), "1");
    // The sales-out is removed first, leaving the settled state as the only ground for the second
    // refusal.
    ASSERT_EQ(write({"delete from aOutMemo where OutBase_No='CK1'", "update bCarFix set CurState='S' where Fix_ID=1"}),
              QString());
    out = repair::DeleteCarFix(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("WX1"));
    EXPECT_EQ(out.refusal, "此报修单已结算，不能删除！");
    EXPECT_EQ(one("select count(*) from bCarFix where Fix_ID=1"), "1");
}

TEST_F(CarFixQry, RefusedRightChangesNothing)
{
    // This operator holds the one right CX, which does not cover deleting.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("CX")}));
    query();
    focus("WX1");
    msgs.answer(IDYES);
    list->btnDelClick();
    EXPECT_EQ(one("select count(*) from bCarFix where Fix_ID=1"), "1");
    // The missing right is the only box shown, so it is tested before the delete question and the
    // prepared Yes is never used.
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
}

TEST_F(CarFixQry, HandOverAndPrint)
{
    // The hand-over works through globals: the order number goes into the first entry of crFields,
    // and AutoInFlag tells the caller that something was brought back. Both get a known start
    // here, as they outlive a single test.
    CodeResult.crFields = QStringList{QString()};
    TDBVarUnit::AutoInFlag = false;
    query(QStringLiteral("O"));
    focus("WX3");
    // Forced on again, since the handler must refuse a settled order by itself and leave
    // AutoInFlag false.
    list->btnGetCarInfor->setEnabled(true);
    list->btnGetCarInforClick();
    EXPECT_EQ(msgs.texts(), QStringList{"此报修单已结算，不能回带！"});
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);

    // The refused hand-over has not moved the focus, so WX3 is printed. The recorded call holds
    // the report name, the query with the unit code written into its text, and the order number.
    list->btnPrintFixClick();
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0][0], "报修单");
    EXPECT_TRUE(prints[0][1].contains(QStringLiteral("from V_bCarFix where 1=1"))) << qPrintable(prints[0][1]);
    EXPECT_TRUE(prints[0][1].contains(QStringLiteral("'01'"))) << qPrintable(prints[0][1]);
    EXPECT_EQ(prints[0][2], "WX3");
    EXPECT_EQ(prints[0][4], "V");

    focus("WX1");
    // The question names the plate, while the value handed over is the order number WX1.
    msgs.answer(IDYES);
    list->btnGetCarInforClick();
    EXPECT_EQ(msgs.texts().last(), "确实要将 京A1 的信息带回出库界面吗？");
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(CodeResult.crFields.value(0), "WX1");
    // Put back because the flag is static and a later test would start with it set.
    TDBVarUnit::AutoInFlag = false;
}

TEST_F(CarFixQry, EmbeddedListLeavesSettledOrdersOut)
{
    QWidget host;
    list = std::make_unique<repair::TCarFixQry_F>();
    // EmbedIn takes a condition added to the list's query and runs that query itself, which is why
    // this test does not go through query(). Settled WX3 drops out, and the lower grid is hidden.
    list->EmbedIn(&host, {QStringLiteral(" and CurState<>'已结算' "), {}});
    EXPECT_EQ(listed(), (QStringList{"WX1", "WX2"}));
    EXPECT_FALSE(list->lowerGrid()->isVisibleTo(list.get()));
    // The host lives on the stack and would delete its child widgets at the end of the test, while
    // list owns the same form. Detaching it first prevents a second delete.
    list->setParent(nullptr);
}

TEST_F(CarFixQry, CareWarningListsMarkedOrdersDueWithinTheDays)
{
    // With seven days from 2026-12-12 the window runs to 2026-12-19, both ends included. WX1 is
    // due on the first day and WX4 on the last; WX2 on the 20th is too late, WX5 on the 11th is
    // past, and WX3 falls inside but is not marked.
    TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
    ASSERT_EQ(write({"update bCarFix set Return_Date='2026-12-20' where Fix_ID=2"}), QString());
    addOrder(4, "WX4", "赵六", "京A4", "2026-11-04", "Return_Date, IsCareWarn", "'2026-12-19', 'Y'");
    addOrder(5, "WX5", "孙七", "京A5", "2026-11-05", "Return_Date, IsCareWarn", "'2026-12-11', 'Y'");
    SysPara.CarCareDays = QStringLiteral("15");
    // The main window has to exist before the warning is opened, because the form is looked up
    // among its open forms by name.
    main = std::make_unique<TMain_F>();
    shared::OpenCarFixQryWarn();
    auto* warn = qobject_cast<repair::TCarFixQry_F*>(main->FindOpenForm(QStringLiteral("CarFixQryWarn_F")));
    ASSERT_NE(warn, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(warn->warningMode());
    // OK both runs the list with the new number of days and stores it: CarCareDays goes from 15 to
    // 7. With 15 days WX2 would be listed as well.
    warn->eMaxDays->setValue(7);
    warn->btnOK->click();
    EXPECT_EQ(SysPara.CarCareDays, "7");
    QStringList numbers;
    for (int r = 0; r < warn->query()->rowCount(); ++r)
        numbers << warn->query()->value(r, QStringLiteral("Fix_No")).toString();
    // Sorted here, so the test does not depend on the order in which the warning lists its rows.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"WX1", "WX4"}));
    TDataGrid* g = warn->grid();
    EXPECT_TRUE(g->isColumnVisible(g->columnIndex(QStringLiteral("Return_Date"))));
    EXPECT_FALSE(g->isColumnVisible(g->columnIndex(QStringLiteral("Input_Man"))));
    EXPECT_FALSE(g->isColumnVisible(g->columnIndex(QStringLiteral("CurState"))));
    EXPECT_FALSE(warn->lowerGrid()->isVisibleTo(warn));
    EXPECT_TRUE(warn->btnSave->isEnabled());
    // SysPara is global, so the days are emptied again for the tests that follow.
    SysPara.CarCareDays.clear();
}

// The linked view of one order: its caption, the order with its lines, no new, delete, hand-over or
// links; the parts issue and settlement of an order go by its sales-out number.
TEST_F(CarFixQry, LinkedViewOfOneOrder)
{
    QStringList seen;
    // The linked view is modal, so a runner put in its place looks at the form and returns at once
    // instead of waiting for a user. What it finds is copied into strings, to be compared after
    // the call.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* w) {
        auto* q = qobject_cast<repair::TCarFixQry_F*>(w);
        seen << w->windowTitle();
        if (q) {
            seen << QString::number(q->query()->rowCount()) << q->currentDocument(QStringLiteral("Fix_No"))
                 << QString::number(q->lowerQuery()->rowCount());
            // Only commands still shown add their name, so the expected list ending at the line
            // count "2" proves the four are hidden.
            for (const char* name : {"btnGetCarInfor", "btnAdd", "btnDel", "NLink"})
                if (shared::ControlShown(w, QString::fromLatin1(name)))
                    seen << QString::fromLatin1(name);
        }
        return 1;
    });
    shared::ShowLinkedCarFix(QStringLiteral("WX3"));
    // The runner holds a reference to the local seen, so it must be replaced before this test
    // returns.
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(seen, (QStringList{" 关联 WX3 报修信息", "1", "WX3", "2"}));
    // WX2 is named by sales-out CK2; an order without a sales-out gives an empty number.
    EXPECT_EQ(repair::CarFixOutBaseNo(QStringLiteral("01"), QStringLiteral("WX2")), "CK2");
    EXPECT_EQ(repair::CarFixOutBaseNo(QStringLiteral("01"), QStringLiteral("WX1")), "");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

} // namespace PRADOMI_TEST_FILE
