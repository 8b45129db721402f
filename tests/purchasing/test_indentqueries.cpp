// The purchase order query and the order-line query offscreen against a real database: the
// commands that follow an order's state, refusals, own orders, new order, hand-over, receiving,
// and the line query's service items, browse-only lines, print and single window.
#include "indent_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/purchasing.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "purchasing/tindent_f.h"
#include "purchasing/tindentmemoqry_f.h"
#include "purchasing/tindentqry_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDentMemoQry_F;
using purchasing::TInDentQry_F;

// Hidden top-level widgets are left out, so a closed window still waiting for deletion does not
// count as open. The result is a list made beforehand, which lets TearDown close windows while
// looping over it.
template <typename W>
QList<W*> openWindows()
{
    QList<W*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<W*>(w); x && x->isVisible())
            out << x;
    return out;
}

// Each test starts from the same five orders, saved through SaveNewInDent rather than inserted, so
// their numbers run CG261214001 to CG261214005. Windows are opened through the launchers or built
// by FormRegistry, slots are called directly, and results are read from the grid, the message
// recorder msgs and the database.
class InDentQueries : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // The seeded orders take this name as their Input_Man, which is what the own-orders test
        // compares against.
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        // OpenForms is static and outlives a test. An entry left by an earlier one would make a
        // launcher believe its window is already open.
        TMVarsForms::OpenForms.clear();
        // Orders 001 .. 005 by 张三; order 003 also holds a service item.
        for (int i = 1; i <= 5; ++i) {
            purchasing::InDentDraft d = order(i == 3 ? 2 : 1);
            ASSERT_FALSE(purchasing::SaveNewInDent(d).isEmpty());
        }
        ASSERT_EQ(sqlrows::write(db, {
            "update aIndent set Material_ID='FW000001' where InDent_No='CG261214003' and RowNo=2",
        }), QString());
        // Drops whatever the seeding reported, so msgs.last() speaks of the test's own steps.
        msgs.clear();
    }
    void TearDown() override
    {
        for (QWidget* w : openWindows<TInDentQry_F>())
            w->close();
        for (QWidget* w : openWindows<TInDentMemoQry_F>())
            w->close();
        // Closing may only schedule the deletion. It is carried out here, before the next test
        // looks for open windows.
        FormDriver::flushDeletes();
    }

    // Writes the state straight to the table, past the save code; an empty string becomes NULL. An
    // open window keeps its old rows until it queries again. A failed ASSERT here leaves this
    // helper, not the calling test.
    void setState(const char* number, const char* state)
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aIndent set Indent_State=%1 where InDent_No='%2'")
                                          .arg(*state ? QStringLiteral("'%1'").arg(QString::fromLatin1(state))
                                                      : QStringLiteral("NULL"),
                                               QString::fromLatin1(number))
                                          .toUtf8()
                                          .constData()}),
                  QString());
    }

    // Gives nullptr when no order window is visible, and also when there are two, so a caller's
    // check for non-null or for the same pointer also proves that no second window appeared.
    TInDentQry_F* openOrders()
    {
        shared::OpenInDentQry();
        const auto open = openWindows<TInDentQry_F>();
        return open.size() == 1 ? open.first() : nullptr;
    }
    // Finds the row by value, since row numbers shift with sorting and deletes. A value that is
    // not listed fails the test but only ends this helper, leaving the focus where it was.
    static void focusRow(shared::TQueryForm* w, const QString& field, const QString& value)
    {
        const int row = w->query()->locate(w->query()->fieldIndex(field), value);
        ASSERT_GE(row, 0) << qPrintable(value);
        w->grid()->setFocusedCell(row, 1);
        w->UpdateCommandStates();  // as a click on the row does
    }
    static QString current(shared::TQueryForm* w, const char* field)
    {
        return w->query()->value(w->grid()->focusedRow(), QString::fromLatin1(field)).toString().trimmed();
    }
    // Commands exist as buttons or as menu actions, so both are searched, buttons first. An
    // unknown name gives false as well: a misspelt name would pass an EXPECT_FALSE unnoticed.
    static bool enabled(QWidget* w, const char* name)
    {
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name)))
            return b->isEnabled();
        auto* a = w->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
};

TEST_F(InDentQueries, MainRoadOneWindowQueryOnRequestLastOrderWithItsLines)
{
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(openOrders(), w);  // the menu command again only fronts it
    EXPECT_EQ(w->windowTitle(), "采购订单查询");
    // Both a query not yet opened and an open one without rows are accepted; what matters is that
    // no order is listed before the button is pressed.
    EXPECT_FALSE(w->query()->isOpen() && !w->query()->isEmpty());  // nothing until "查询&Q"
    // New order and hand-over are hidden in the menu's window. Tests that need them show the
    // button or call the slot themselves.
    EXPECT_TRUE(w->btnNewInDent->isHidden());
    EXPECT_TRUE(w->btnGetInfor->isHidden());
    FormDriver d(w);
    ASSERT_TRUE(d.click("bAppend"));
    ASSERT_EQ(w->query()->rowCount(), 5);
    // After a query the focus is on the last order, not the first, and the lower grid already
    // holds that order's single line.
    EXPECT_EQ(current(w, "InDent_No"), "CG261214005");
    EXPECT_EQ(w->lowerQuery()->rowCount(), 1);
    // Moving to another order shows its lines.
    focusRow(w, "InDent_No", "CG261214003");
    EXPECT_EQ(w->lowerQuery()->rowCount(), 2);
    // Order 003 is the one with two lines, so the count falling from 2 to 1 shows that the lower
    // grid followed the key press, without any call to UpdateCommandStates.
    QTest::keyClick(w->grid()->view(), Qt::Key_Down);
    EXPECT_EQ(w->lowerQuery()->rowCount(), 1);
    w->close();
    FormDriver::flushDeletes();
    // Closing must take the entry out, or the next menu command would look for a window that is
    // gone. The key has no leading T, unlike the class name given to FormRegistry.
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("InDentQry_F")));
}

// Grouped, the order grid counts the orders and sums their amounts, the line query counts the goods
// ("记录数=") and sums the quantities and amounts; three column commands are not offered on orders.
TEST_F(InDentQueries, GroupSummariesAndTheOrderGridMenu)
{
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    // All five orders share one supplier, so grouping by its name gives exactly one group to
    // check.
    w->grid()->setGroupField(QStringLiteral("SupplierCom_Name"));
    ASSERT_EQ(w->grid()->groups().size(), 1);
    // The price is 2 and line n has quantity n: four orders of one unit give 4 x 2 = 8, order 003
    // gives (1 + 2) x 2 = 6, together 14.
    EXPECT_EQ(w->grid()->groups().first().summaries, QStringList({"记录数 5", "14"}));
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        EXPECT_FALSE(w->gridMenu()->findChild<QAction*>(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(w->gridMenu()->findChild<QAction*>(QStringLiteral("NViewAllField"))->isVisible());

    shared::OpenInDentMemoQry();
    const auto lines = openWindows<TInDentMemoQry_F>();
    ASSERT_EQ(lines.size(), 1);
    ASSERT_TRUE(FormDriver(lines.first()).click("bAppend"));
    lines.first()->grid()->setGroupField(QStringLiteral("SupplierCom_Name"));
    ASSERT_EQ(lines.first()->grid()->groups().size(), 1);
    const QStringList sums = lines.first()->grid()->groups().first().summaries;
    ASSERT_EQ(sums.size(), 6);
    // Five goods lines of one unit each; the service line with quantity 2 would have made the
    // ordered sum 7. The last two of the six summaries are not compared here.
    EXPECT_EQ(sums.mid(0, 4), QStringList({"记录数=5", "5", "0", "5"}));  // goods, ordered, received, remaining
}

// The receipt's chooser is a modal instance of its own: closing it leaves the menu window open and
// registered, so "采购订单查询" still fronts that one.
TEST_F(InDentQueries, TheChooserLeavesTheMenuWindowRegistered)
{
    TInDentQry_F* menuWindow = openOrders();
    ASSERT_NE(menuWindow, nullptr);
    int chooserShown = 0;
    // The runner replaces the blocking modal loop: it gets the window, shows and closes it, and
    // returns at once. The previous runner is kept so that it can be put back after the launch.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* chooser) {
        ++chooserShown;
        EXPECT_NE(chooser, menuWindow);
        // Showing before closing sends the chooser through the same close path as a user would,
        // which is where it could wrongly unregister the menu window.
        chooser->show();
        chooser->close();
        return 0;
    });
    shared::QueryLaunch chooser;
    chooser.formClass = QStringLiteral("TInDentQry_F");
    chooser.caption = QStringLiteral("订货单查询");
    chooser.modal = true;
    shared::OpenQueryForm(chooser);
    FormRegistry::setModalRunner(previous);
    FormDriver::flushDeletes();
    EXPECT_EQ(chooserShown, 1);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("InDentQry_F")));
    // The entry alone could point to the wrong window, so the launcher is asked too: it must front
    // the same object and open nothing new.
    EXPECT_EQ(openOrders(), menuWindow);
}

TEST_F(InDentQueries, CommandsFollowTheOrderState)
{
    // One flag can cover several controls: modify stands for the button BtnInmemo and the menu
    // entry NInModify. View and print have no flag, as they stay enabled in every state.
    struct Case {
        const char* state;
        const char* word;
        bool modify, receive, remove, handOver;
    };
    // The word is what the grid shows for the stored letter. For example G, partly received, can
    // still be changed and received further, but no longer deleted or handed over; R allows only
    // viewing and printing.
    const Case cases[] = {
        {"", "未入库", true, true, true, true},         {"G", "部分入库", true, true, false, false},
        {"E", "全部入库", true, false, false, false},   {"L", "超额入库", true, false, false, false},
        {"R", "已回执", false, false, false, false},
    };
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    w->btnGetInfor->setVisible(true);
    // The stubs' lambdas write to these lists by reference, so the lists are declared first and
    // outlive the stubs.
    QStringList printed, reopened;
    HookStub print(hooks::reports::PrintPurchaseOrder,
                   [&](const QString& sql, const QString& no) { printed << sql.trimmed() + "|" + no; });
    HookStub reopen(hooks::purchasing::ReopenInDent, [&](TDataGrid* g, QChar mode) {
        reopened << g->model()->value(g->focusedRow(), "InDent_No").toString().trimmed() + "|" + mode;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        setState("CG261214002", c.state);
        // The state was changed behind the window, so the rows are fetched again; the query moves
        // the focus to the last order, hence the focusRow after it.
        ASSERT_TRUE(w->RunQuery());
        focusRow(w, "InDent_No", "CG261214002");
        EXPECT_EQ(current(w, "Indent_State"), c.word);
        EXPECT_EQ(enabled(w, "BtnInmemo"), c.modify);
        EXPECT_EQ(enabled(w, "NInModify"), c.modify);
        EXPECT_EQ(enabled(w, "btnAutoIn"), c.receive);
        EXPECT_EQ(enabled(w, "btnDel"), c.remove);
        EXPECT_EQ(enabled(w, "btnGetInfor"), c.handOver);
        EXPECT_TRUE(enabled(w, "NinView"));
        EXPECT_TRUE(enabled(w, "btnPrintIn"));
        printed.clear();
        reopened.clear();
        // The slots are called directly, which works even when the button is disabled.
        // BtnInmemoClick must therefore check the state itself.
        w->btnPrintInClick();
        w->NinViewClick();
        w->BtnInmemoClick();
        EXPECT_EQ(printed, QStringList{"select * from V_aInDent where 1=1|CG261214002"});
        // Viewing passes mode 0 and modifying passes E. For R only the view arrives, which shows
        // that the modify slot refused without calling the hook.
        EXPECT_EQ(reopened, c.modify ? QStringList({"CG261214002|0", "CG261214002|E"}) : QStringList{"CG261214002|0"});
    }
}

TEST_F(InDentQueries, DeleteRefusedWhenAStockInLineNamesTheOrder)
{
    // A stock-in line naming order 001 is inserted without touching the order's state. The delete
    // button therefore stays enabled, and the refusal has to come from a look into aAuditor at the
    // click.
    ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, "
                                  "Out_Num, Back_Num, Unit_Price, Batch_No, Indent_No) values ('U1', 1, 'RK1', '01010001', 1, 1, "
                                  "0, 0, 2, 'B1', 'CG261214001')"}),
              QString());
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    focusRow(w, "InDent_No", "CG261214001");
    ASSERT_TRUE(enabled(w, "btnDel"));
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), "此采购订单已被入库表使用，不能删除！");
    EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214001'"), "1");
    // Another order is deleted after "是".
    focusRow(w, "InDent_No", "CG261214002");
    // The reply is set before the click that asks for it. With No the order must stay; the same
    // click with Yes then deletes it.
    msgs.answer(IDNO);
    w->btnDelClick();
    EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214002'"), "1");
    msgs.answer(IDYES);
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), "确实要删除这条记录吗？");
    EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214002'"), "0");
    // Four rows left in the grid: the window refreshes itself after the delete.
    EXPECT_EQ(w->query()->rowCount(), 4);
}

TEST_F(InDentQueries, RestrictionVTListsOwnOrdersOnly)
{
    ASSERT_EQ(sqlrows::write(db, {"update aIndent set Input_Man='李四' where InDent_No in ('CG261214001', 'CG261214004')"}),
              QString());
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    // Set after the window was opened and still effective, so the right is applied when the query
    // runs, not when the window is built.
    CurOperator.Power_VT = true;
    ASSERT_TRUE(w->RunQuery());
    QStringList numbers;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        numbers << w->query()->value(r, "InDent_No").toString().trimmed();
    // Sorted first, so the check does not depend on the order of the grid.
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"CG261214002", "CG261214003", "CG261214005"}));
}

TEST_F(InDentQueries, NewOrderIsModalAndRequeries)
{
    auto* w = qobject_cast<TInDentQry_F*>(FormRegistry::create(QStringLiteral("TInDentQry_F"), nullptr));
    ASSERT_NE(w, nullptr);
    // The window comes from the registry and is not shown or registered as the menu's; the pointer
    // deletes it at the end.
    std::unique_ptr<TInDentQry_F> owner(w);
    QString title;
    bool hiddenButtons = false;
    QChar mode;
    // Plays the user while the order window would be modal. It notes title, buttons and mode, then
    // saves an order itself. The local variable hides the fixture's order(), hence this->order(1).
    auto previous = FormRegistry::setModalRunner([&](QWidget* modal) {
        auto* order = qobject_cast<purchasing::TInDent_F*>(modal);
        if (order) {
            title = order->windowTitle();
            hiddenButtons = order->btnBill->isHidden() && order->btnQry->isHidden();
            mode = order->Mode;
            // A new order saved meanwhile by the window.
            purchasing::SaveNewInDent(this->order(1));
            order->btnOK->setEnabled(false);
        }
        return 0;
    });
    w->btnNewInDentClick();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(title, "新建订货单");
    EXPECT_TRUE(hiddenButtons);
    EXPECT_EQ(mode, QLatin1Char('A'));
    // Five seeded orders and the one saved in the runner. Nothing queried this window before, so
    // the rows can only come from the click.
    EXPECT_EQ(w->query()->rowCount(), 6);  // queried again
}

TEST_F(InDentQueries, HandOverPutsTheNumberBackForTheReceipt)
{
    auto* w = qobject_cast<TInDentQry_F*>(FormRegistry::create(QStringLiteral("TInDentQry_F"), nullptr));
    ASSERT_NE(w, nullptr);
    // A hand-over closes the window. With delete-on-close it would be deleted once by Qt and again
    // by the unique_ptr, and isVisible() below would read a dead object.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TInDentQry_F> owner(w);
    w->btnGetInfor->setVisible(true);
    w->show();
    // One empty slot and a cleared flag, so that neither a value nor a flag from an earlier test
    // can pass for the result.
    CodeResult.crFields = QStringList{QString()};
    TDBVarUnit::AutoInFlag = false;
    ASSERT_TRUE(w->RunQuery());
    focusRow(w, "InDent_No", "CG261214004");
    msgs.answer(IDNO);
    w->btnGetInforClick();
    // After No the flag is unchanged and the window stays open for another choice.
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    EXPECT_TRUE(w->isVisible());
    msgs.answer(IDYES);
    w->btnGetInforClick();
    EXPECT_EQ(msgs.last(), "CG261214004 将被回带到回执单中，继续吗？");
    // The receipt reads the number from the first result field; flag, number and closing belong
    // together and happen only after Yes.
    EXPECT_EQ(CodeResult.crFields.value(0), "CG261214004");
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(InDentQueries, DirectStockInByRightAndOwnDataThenStandsOnTheOrder)
{
    TInDentQry_F* w = openOrders();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    QStringList calls;
    // Instead of a real receiving the stub writes its effect: received quantity 1, state G, and
    // DocSaved for the window. G is set by hand although the line is 1 of 1; the window has to
    // show what is stored.
    HookStub receive(hooks::purchasing::InDentToStock, [&](TDataGrid* g) {
        const QChar mode = QLatin1Char('1');
        const QString no = g->model()->value(g->focusedRow(), "InDent_No").toString().trimmed();
        calls << no + "|" + mode;
        TMVarsSql::ExecSql(QStringLiteral("update aIndent set Indent_State='G', InI_Num=1 where InDent_No=?"), {no});
        TDBVarUnit::DocSaved = true;
    });
    struct Case {
        const char* operatorId;
        QStringList rights;
        const char* inputMan;
        bool received;
    };
    // The order's Input_Man is rewritten for each case. Cases two and three have the same rights
    // and differ only in whose order it is.
    const Case cases[] = {
        {"G0001A", {"CM"}, "G0001A", false},             // no right BC
        {"G0001A", {"CM", "BC", "VI"}, "李四", false},    // someone else's order, own data only
        {"G0001A", {"CM", "BC", "VI"}, "G0001A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputMan);
        ASSERT_TRUE(SetTestOperator(QString::fromLatin1(c.operatorId), c.rights));
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aIndent set Input_Man='%1' where InDent_No='CG261214002'")
                                          .arg(QString::fromUtf8(c.inputMan)).toUtf8().constData()}),
                  QString());
        // The update went past the grid, so its rows are read again before the order is focused.
        w->query()->reload();
        focusRow(w, "InDent_No", "CG261214002");
        calls.clear();
        w->btnAutoInClick();
        EXPECT_EQ(calls.size(), c.received ? 1 : 0);
    }
    // calls is emptied at the start of each case, so what remains after the loop belongs to the
    // last, permitted one.
    EXPECT_EQ(calls, QStringList{"CG261214002|1"});
    // A plain query would end on order 005. Standing on 002 with the new state and received
    // quantity shows that the window refreshed both grids and returned to the order.
    EXPECT_EQ(current(w, "InDent_No"), "CG261214002");
    EXPECT_EQ(current(w, "Indent_State"), "部分入库");
    EXPECT_EQ(w->lowerQuery()->value(0, "InI_Num").toDouble(), 1.0);
    EXPECT_FALSE(enabled(w, "btnDel"));
    EXPECT_TRUE(enabled(w, "btnAutoIn"));
}

TEST_F(InDentQueries, LineQueryServiceItemsBrowseOnlyLinesPrintAndOneWindow)
{
    setState("CG261214004", "R");
    shared::OpenInDentMemoQry();
    // The order window's "明细查询&Q" fronts the open window.
    std::unique_ptr<QWidget> order(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr));
    ASSERT_NE(order, nullptr);
    // The button of the order window goes through the same single-window rule, so the count below
    // stays at one.
    order->findChild<QPushButton*>(QStringLiteral("btnQry"))->click();
    const auto open = openWindows<TInDentMemoQry_F>();
    ASSERT_EQ(open.size(), 1);
    TInDentMemoQry_F* w = open.first();
    EXPECT_EQ(w->windowTitle(), "采购订单明细查询");
    // Before the first query there is no line to modify, so the command starts disabled.
    EXPECT_FALSE(enabled(w, "BtnInmemo"));
    FormDriver d(w);
    ASSERT_TRUE(d.click("bAppend"));
    ASSERT_EQ(w->query()->rowCount(), 5);  // six lines; the service line of order 003 is not listed
    for (int r = 0; r < w->query()->rowCount(); ++r)
        EXPECT_NE(w->query()->value(r, "Material_ID").toString().left(2), "FW");

    QStringList reopened;
    HookStub reopen(hooks::purchasing::ReopenInDent, [&](TDataGrid* g, QChar mode) {
        reopened << g->model()->value(g->focusedRow(), "InDent_No").toString().trimmed() + "|" + mode;
    });
    focusRow(w, "InDent_No", "CG261214004");
    EXPECT_FALSE(enabled(w, "BtnInmemo"));
    EXPECT_FALSE(enabled(w, "NInModify"));
    // Order 004 is in state R: the modify slot, called past its disabled button, must do nothing,
    // while viewing still reaches the hook with mode 0.
    w->BtnInmemoClick();
    w->NinViewClick();
    EXPECT_EQ(reopened, QStringList{"CG261214004|0"});
    focusRow(w, "InDent_No", "CG261214005");
    EXPECT_TRUE(enabled(w, "BtnInmemo"));
    reopened.clear();
    w->BtnInmemoClick();
    EXPECT_EQ(reopened, QStringList{"CG261214005|E"});

    // The print takes the current statement: under a condition only the lines it leaves.
    w->chooseField(QStringLiteral("订单号"));
    w->eString->setText(QStringLiteral("CG261214003"));
    ASSERT_TRUE(d.click("bAppend"));
    ASSERT_EQ(w->query()->rowCount(), 1);
    QStringList printedRows;
    // The stub runs the statement it is given instead of printing it. It appends a further
    // condition, so the statement must end inside its where clause.
    HookStub print(hooks::reports::PrintPurchaseOrder, [&](const QString& sql, const QString& no) {
        printedRows = texts(sql + QStringLiteral(" and InDent_No='") + no + QStringLiteral("'"));
    });
    w->btnPrintInClick();
    // Order 003 has two stored lines; a single row means that the service line stays out of the
    // print too.
    EXPECT_EQ(printedRows.size(), 1);
}

TEST_F(InDentQueries, HiddenTaxLeavesNoTaxConditionsOrColumns)
{
    // Set before the window is constructed, because the offered fields may depend on it from the
    // start.
    SysPara.HideInTax = QStringLiteral("Y");
    TMVarsForms::NewFormTitle = QStringLiteral("采购订单明细查询");
    TInDentMemoQry_F w;
    for (const char* caption : {"税率", "含税单价", "含税采购金额"})
        EXPECT_FALSE(w.offeredCaptions().contains(QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(w.offeredCaptions().contains(QStringLiteral("采购数量")));
    // SysPara is shared by the whole program; left at Y, later tests would run without their tax
    // columns.
    SysPara.HideInTax = QString();
}

} // namespace PRADOMI_TEST_FILE
