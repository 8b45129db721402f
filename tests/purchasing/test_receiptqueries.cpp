// The supplier receipt query and the receipt line query offscreen against a real database: the
// commands by state, delete, direct stock-in, the hand-back of the pick window, and the line
// query's service items and modify right.
#include "indent_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "purchasing/treceipt_f.h"
#include "purchasing/treceiptmemoqry_f.h"
#include "purchasing/treceiptqry_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/leanrows.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TReceipt_F;
using purchasing::TReceiptMemoQry_F;
using purchasing::TReceiptQry_F;

// Each test starts from the same receipt rows and reaches its windows by searching the
// application's widgets by type. A query window left over from one test would be counted in the
// next, so TearDown closes and frees them.
class ReceiptQueries : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        // The list is static and outlives a test, so it is emptied before a launcher is called.
        TMVarsForms::OpenForms.clear();
        // HZ001 .. HZ004 of one line each; HZ002 also a service line; HZ005 over two stores.
        int listNo = 0;
        // listNo is captured by reference and grows with each call, so no two rows share a
        // List_No, even across units. The braced list below is evaluated from left to right: HZ001
        // of U1 gets 1, the two lines of HZ005 get 6 and 7, and U2's row gets 8.
        auto line = [&](const char* unit, const char* no, int row, const char* goods, int store) {
            return QStringLiteral("insert into aReceipt (ComUnit_ID, List_No, Receipt_No, SupplierCom_ID, RowNo, Material_ID, "
                                  "In_Num, InI_Num, Unit_Price, StorePos_ID, Input_Man, Receipt_Date, Should_Amt) values "
                                  "('%1', %2, '%3', '0300001', %4, '%5', 10, 0, 2, %6, '张三', '2026-12-14', 20)")
                .arg(QString::fromLatin1(unit)).arg(++listNo).arg(QString::fromLatin1(no)).arg(row)
                .arg(QString::fromLatin1(goods)).arg(store);
        };
        // U1 has seven lines in five receipts. U2 repeats the number HZ001 in store 2, so a query
        // or a store check that forgets the unit gives a different result.
        ASSERT_EQ(sqlrows::write(db, {line("U1", "HZ001", 1, "01010001", 1), line("U1", "HZ002", 1, "01010002", 1),
                                      line("U1", "HZ002", 2, "FW000001", 1), line("U1", "HZ003", 1, "01010003", 1),
                                      line("U1", "HZ004", 1, "01010001", 1), line("U1", "HZ005", 1, "01010001", 1),
                                      line("U1", "HZ005", 2, "01010002", 2), line("U2", "HZ001", 1, "01010001", 2)}),
                  QString());
        msgs.clear();
    }
    // The deferred deletes are flushed after the closes, so a window that deletes itself on close
    // is gone before the next test searches for it.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TReceiptQry_F*>(w) || qobject_cast<TReceiptMemoQry_F*>(w))
                w->close();
        FormDriver::flushDeletes();
    }

    // Searches all widgets, hidden ones included: a closed window still counts until its deferred
    // delete has run.
    template <typename W>
    static QList<W*> open()
    {
        QList<W*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* x = qobject_cast<W*>(w))
                out << x;
        return out;
    }
    // An empty state writes NULL, not an empty string. The update goes by receipt number alone, so
    // it reaches every unit that has the number.
    void setState(const char* no, const char* state)
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aReceipt set Receipt_State=%1 where Receipt_No='%2'")
                                          .arg(*state ? QStringLiteral("'%1'").arg(QString::fromLatin1(state))
                                                      : QStringLiteral("NULL"),
                                               QString::fromLatin1(no))}),
                  QString());
    }
    // Focuses the first row whose trimmed value matches, then refreshes the commands for that row.
    // A missing value is a non-fatal failure: the test goes on with the focus where it was.
    static void focusRow(shared::TQueryForm* w, const char* field, const QString& value)
    {
        const int col = w->query()->fieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < w->query()->rowCount(); ++r)
            if (w->query()->value(r, col).toString().trimmed() == value) {
                w->grid()->setFocusedCell(r, 1);
                w->UpdateCommandStates();
                return;
            }
        ADD_FAILURE() << qPrintable(value);
    }
    static QString current(shared::TQueryForm* w, const char* field)
    {
        return w->query()->value(w->grid()->focusedRow(), QString::fromLatin1(field)).toString().trimmed();
    }
    // Goes through the launcher as the menu does and gives the window only if exactly one exists.
    // Null therefore means either that none was opened or that a second one, such as a pick
    // window, is still alive.
    TReceiptQry_F* menuWindow()
    {
        shared::OpenReceiptQry();
        const auto all = open<TReceiptQry_F>();
        return all.size() == 1 ? all.first() : nullptr;
    }
};

TEST_F(ReceiptQueries, CommandsFollowTheReceiptState)
{
    struct Case {
        const char* state;
        const char* word;
        bool toStock, handBack, remove;
    };
    // NULL and N read alike. A partly stocked receipt (G) can still be stocked in and handed back
    // but no longer deleted; E and L close all three commands. Modify stays enabled in every
    // state.
    const Case cases[] = {{"", "未入库", true, true, true},
                          {"N", "未入库", true, true, true},
                          {"G", "部分入库", true, true, false},
                          {"E", "全部入库", false, false, false},
                          {"L", "超额入库", false, false, false}};
    TReceiptQry_F* w = menuWindow();
    ASSERT_NE(w, nullptr);
    // A second launch must give the same window, not a new one.
    EXPECT_EQ(menuWindow(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("供应商回执单查询"));
    // Hidden in the window opened from the menu; the pick window test expects the button to be
    // there.
    EXPECT_TRUE(w->btnNewInDent->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        setState("HZ003", c.state);
        ASSERT_TRUE(w->RunQuery());
        // One row per receipt: the seven lines of U1 make five rows, and U2's HZ001 is not among
        // them.
        EXPECT_EQ(w->query()->rowCount(), 5);
        focusRow(w, "Receipt_No", "HZ003");
        // The query gives the state as its word, not as the stored letter.
        EXPECT_EQ(current(w, "Receipt_State"), QString::fromUtf8(c.word));
        EXPECT_EQ(w->lowerQuery()->rowCount(), 1);
        EXPECT_TRUE(w->BtnInmemo->isEnabled());
        EXPECT_EQ(w->btnAutoIn->isEnabled(), c.toStock);
        EXPECT_EQ(w->btnGetInfor->isEnabled(), c.handBack);
        EXPECT_EQ(w->btnDel->isEnabled(), c.remove);
    }
}

TEST_F(ReceiptQueries, DeleteDirectStockInAndNew)
{
    TReceiptQry_F* w = menuWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    // Named by a stock-in line: refused whatever the state.
    ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, "
                                  "Out_Num, Back_Num, Unit_Price, Receipt_No) values ('U1', 1, 'RK1', '01010001', 1, 1, 0, 0, 2, 'HZ001')"}),
              QString());
    // HZ001 has no state, which by itself would allow deleting, so the refusal can come only from
    // the stock-in line written above.
    focusRow(w, "Receipt_No", "HZ001");
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("此回执单已被入库表使用，不能删除！"));
    // Otherwise every line of the receipt, after Yes.
    focusRow(w, "Receipt_No", "HZ005");
    // The answer is set before the click because the question is asked inside btnDelClick.
    msgs.answer(IDYES);
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除这条记录吗？"));
    EXPECT_EQ(sqlrows::text(db, "select count(*) from aReceipt where Receipt_No='HZ005'"), "0");
    EXPECT_EQ(w->query()->rowCount(), 4);

    // Direct stock-in: the receipt located again after a save.
    QStringList toStock;
    // The stub stands in for the stock-in window: it notes the receipt focused in the grid it is
    // handed and sets DocSaved to report a save.
    HookStub stock(hooks::purchasing::ReceiptToStock, [&](TDataGrid* g) {
        toStock << g->model()->value(g->focusedRow(), "Receipt_No").toString().trimmed();
        TDBVarUnit::DocSaved = true;
    });
    focusRow(w, "Receipt_No", "HZ002");
    w->btnAutoIn->click();
    EXPECT_EQ(toStock, QStringList{"HZ002"});
    EXPECT_EQ(current(w, "Receipt_No"), "HZ002");

    // "新建&A" shows the new receipt modally, then queries again.
    QStringList shown;
    // The runner notes the title and returns at once, so nothing waits for a user. The previous
    // runner is put back right after the click.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* form) {
        shown << form->windowTitle();
        return 0;
    });
    w->btnNewInDentClick();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(shown, QStringList{"新建回执单"});
}

TEST_F(ReceiptQueries, PickWindowHandsBackAndLeavesTheMenuKey)
{
    TReceiptQry_F* menu = menuWindow();
    ASSERT_NE(menu, nullptr);
    auto* pick = new TReceiptQry_F(nullptr);
    // The window must free itself when the hand-back closes it; otherwise the menuWindow call at
    // the end would find two windows and give null.
    pick->setAttribute(Qt::WA_DeleteOnClose);
    pick->show();
    ASSERT_TRUE(pick->RunQuery());
    EXPECT_FALSE(pick->btnNewInDent->isHidden());
    // One empty entry, which the hand-back is to fill with the receipt number.
    CodeResult.crFields = QStringList{QString()};
    TDBVarUnit::AutoInFlag = false;

    // HZ005 has lines in stores 1 and 2, so it is refused and the flag stays false.
    focusRow(pick, "Receipt_No", "HZ005");
    pick->btnGetInfor->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("此供应商回执单包含多个仓库的信息，不能回带！\r\n提示：可使用直接入库功能"));
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);

    // Another unit's HZ001 lies in another store: this unit's HZ001 is one store.
    focusRow(pick, "Receipt_No", "HZ001");
    // No comes first: the flag stays false and the window stays usable, so the same button can be
    // clicked again for Yes.
    msgs.answer(IDNO);
    pick->btnGetInfor->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要将 HZ001 回带吗？"));
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    msgs.answer(IDYES);
    pick->btnGetInfor->click();
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(CodeResult.crFields.value(0), "HZ001");
    EXPECT_FALSE(pick->isVisible());
    // Frees the closed pick window; pick must not be used after this.
    FormDriver::flushDeletes();
    // Closing the pick window must not remove the menu window's entry, and the next launch must
    // still find that window.
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("ReceiptQry_F")));
    EXPECT_EQ(menuWindow(), menu);
    // The flag is static, so it is reset for the tests that follow.
    TDBVarUnit::AutoInFlag = false;
}

// Every modal window goes to the given routine for the life of the scope (the window freed by its opener).
class ModalsTo {
public:
    // Keeps the runner it replaces and puts it back in the destructor, so an early return from a
    // failed ASSERT restores it too. The opener gets 0 as the modal result. The routine may refer
    // to locals of the test, which must be declared before the scope object.
    explicit ModalsTo(std::function<void(QWidget*)> fn)
        : m_previous(FormRegistry::setModalRunner([fn](QWidget* w) {
              fn(w);
              return 0;
          }))
    {
    }
    ~ModalsTo() { FormRegistry::setModalRunner(m_previous); }

private:
    FormRegistry::ModalRunner m_previous;
};

TEST_F(ReceiptQueries, LineQueryLeavesOutServiceItemsAndModifiesByRightBR)
{
    shared::OpenReceiptMemoQry();
    auto all = open<TReceiptMemoQry_F>();
    ASSERT_EQ(all.size(), 1);
    TReceiptMemoQry_F* w = all.first();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("回执单明细查询"));
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(w->query()->rowCount(), 6);  // the service line of HZ002 never shows
    QStringList reopened;
    // An ASSERT in the lambda leaves only the lambda; the check of reopened afterwards shows that
    // the window was not noted.
    ModalsTo catcher([&](QWidget* m) {
        auto* r = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(r, nullptr);
        reopened << r->windowTitle() + "|" + r->eReceipt_No->text().trimmed();
        r->btnOK->setEnabled(false);  // no close question when freed
    });
    w->grid()->setFocusedCell(0, 1);
    w->UpdateCommandStates();
    // Read from the focused row, so the test does not depend on which receipt is listed first.
    const QString no = w->query()->value(0, "Receipt_No").toString().trimmed();
    w->BtnInmemoClick();
    EXPECT_EQ(reopened, QStringList{"修改回执单|" + no});
    // An operator without rights. The handler is called directly, so the refusal is tested in the
    // handler itself and not in the button's enabled state.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("NOBR"), {}));
    w->BtnInmemoClick();
    EXPECT_EQ(reopened.size(), 1);
    shared::OpenReceiptMemoQry();
    EXPECT_EQ(open<TReceiptMemoQry_F>().size(), 1);
}

// A receipt modified and saved from the line query: the list keeps the values of the last query
// until 查询 runs again.
TEST_F(ReceiptQueries, LineQueryIsNotReadAgainAfterAModify)
{
    shared::OpenReceiptMemoQry();
    TReceiptMemoQry_F* w = open<TReceiptMemoQry_F>().value(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    focusRow(w, "Receipt_No", "HZ001");
    int saved = 0;
    // Plays the user inside the modal call: changes the quantity from 10 to 7, saves, and expects
    // no message. BtnInmemoClick returns only when this is done.
    ModalsTo catcher([&](QWidget* m) {
        auto* r = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(r, nullptr);
        r->show();
        r->setCell(shared::LineRole::Num, 1, "7");
        r->RecalcTotals();
        msgs.clear();
        r->btnOKClick();
        EXPECT_EQ(msgs.texts(), QStringList());
        // Counted so that the ASSERT below stops the test if nothing was saved; the old value in
        // the list would then prove nothing.
        saved += TDBVarUnit::DocSaved ? 1 : 0;
        r->btnOK->setEnabled(false);
    });
    w->BtnInmemoClick();
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(sqlrows::text(db, "select In_Num from aReceipt where ComUnit_ID='U1' and Receipt_No='HZ001'"), "7");
    EXPECT_EQ(current(w, "Receipt_No"), "HZ001");
    // The database already holds 7 while the list still shows 10; only the next RunQuery brings
    // the 7.
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), "In_Num").toDouble(), 10.0);
    ASSERT_TRUE(w->RunQuery());
    focusRow(w, "Receipt_No", "HZ001");
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), "In_Num").toDouble(), 7.0);
}

// The histories of a receipt line look at the line's store only.
TEST_F(ReceiptQueries, LineQueryHistoriesUseTheLinesStore)
{
    shared::OpenReceiptMemoQry();
    TReceiptMemoQry_F* w = open<TReceiptMemoQry_F>().value(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    // HZ005's second line: goods 01010002 in store 2.
    int row = -1;
    // The receipt number alone is not enough, as HZ005 has two rows and focusRow would stop at the
    // first match, so RowNo is compared too.
    for (int r = 0; r < w->query()->rowCount(); ++r)
        if (w->query()->value(r, "Receipt_No").toString().trimmed() == "HZ005"
            && w->query()->value(r, "RowNo").toInt() == 2)
            row = r;
    ASSERT_GE(row, 0);
    w->grid()->setFocusedCell(row, 1);
    w->UpdateCommandStates();
    // Both terms must name store 2, the store of the focused line, though the receipt's other line
    // lies in store 1. The stock-out history filters on OStorePos_ID instead of StorePos_ID.
    const struct {
        const char* item;
        const char* title;
        const char* storeTerm;
    } cases[] = {{"NInHis", "01010002 布洛芬 入库历史", " and StorePos_ID='2' "},
                 {"NOutHis", "01010002 布洛芬 出库历史", " and OStorePos_ID='2' "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QString title, sql;
        FormDriver d;
        // Registered before the trigger, which opens the window modally. The routine copies the
        // title and SQL and rejects the window so that trigger returns; if no window comes, both
        // stay empty and the checks fail.
        d.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            title = pick->windowTitle();
            sql = pick->BaseSql;
            pick->reject();
        });
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        // Triggering a disabled action does nothing, so this is checked first to tell that case
        // from a missing window.
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_TRUE(sql.contains(QString::fromUtf8(c.storeTerm))) << qPrintable(sql);
    }
}

// The line query reads only the fields its parameters leave and gives the receipt view's rows and
// values, with those parameters off and on.
TEST_F(ReceiptQueries, LineListGivesTheViewsRowsAndValues)
{
    // Gives one receipt a state and tax values to compare: 2 at a rate of 0.13 makes 2.26.
    ASSERT_EQ(sqlrows::write(db, {"update aReceipt set Receipt_State = 'G', Tax_Rate = 0.13, UnitPrice_Tax = 2.26 "
                                  "where Receipt_No = 'HZ001'"}),
              QString());
    for (const char* on : {"N", "Y"}) {
        SCOPED_TRACE(on);
        SysPara.AgentSale = SysPara.FourDir = SysPara.ViewRow_Remark = QString::fromLatin1(on);
        // The Hide parameters work the other way round, so they get the opposite letter: the N
        // round leaves out all the optional fields and the Y round has them all.
        SysPara.HideInTax = SysPara.HideColor = QString::fromLatin1(*on == 'Y' ? "N" : "Y");
        TMVarsForms::NewFormTitle = QStringLiteral("回执单明细查询");
        // Built after the parameters are set, with a fresh window for each round.
        TReceiptMemoQry_F w;
        ASSERT_TRUE(w.RunQuery());
        EXPECT_EQ(w.query()->rowCount(), 6);
        EXPECT_EQ(w.query()->fieldIndex("MidType_Name") >= 0, *on == 'Y');
        const shared::SqlTerm sql = w.QuerySql();
        const QString where = QStringLiteral(" where 1=1 ");
        // Puts the query's own condition, from " where 1=1 " to its end, behind a plain select on
        // the view and passes the same values, so both sides choose rows by the same terms. The
        // query must contain that exact text, or indexOf gives -1 and the view's statement is not
        // a valid one.
        ExpectSameRowsAsView(sql.sql, " select * from V_aReceipt" + sql.sql.mid(sql.sql.indexOf(where)), sql.values,
                             QStringLiteral("List_No"));
    }
}

} // namespace PRADOMI_TEST_FILE
