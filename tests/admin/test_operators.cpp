// Operators: the main road from a new group to an operator's login and his rights, the input rules
// as a table, the super user's refusals, the stored password hash, the list without passwords, and
// export and list print for ADMIN only; offscreen on a fresh database.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <memory>

#include "admin/groupsave.h"
#include "admin/operatorsave.h"
#include "admin/rightscatalogue.h"
#include "admin/toperator_f.h"
#include "admin/tsgrouppower_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/password.h"
#include "core/tmain_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "shared/query/querycommands.h"
#include "support/formdriver.h"
#include "support/menuwindows.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/quickpassword.h"
#include "support/savedialog.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using admin::TOperator_F;
using admin::TsGroupPower_F;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The tests share this setup: a database of their own with group '02', which holds the one code
// EC, and operator K01 in it with the password "old". The ADMIN row is found in the database
// without being inserted here. A test opens the window with open(), drives it through d, and reads
// the result from the tables with texts() rather than from the screen. w->ch tells the mode: '0'
// while browsing, 'A' while adding.
class OperatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps googletest from running the test body, but TearDown still
        // runs, so TearDown has to cope with a window that was never opened.
        ASSERT_TRUE(db.ok()) << db.error;
        // The current unit is static state that outlives a test; other tests leave their own value
        // in it, so it is set anew each time.
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_EQ(write({"insert into sGroup (Group_ID, Group_Name) values ('02', '库管')",
                         "insert into sGroupPower (Group_ID, Function_ID) values ('02', 'EC')"}),
                  QString());
        // The name and the hash are bound as parameters and need no quoting. K01 starts with a
        // hash of "old", which the modify test later expects to be refused.
        ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into sOperator (Operator_ID, Operator_Name, Pwd, Group_ID) values ('K01', ?, ?, '02')"),
                                   {S("老王"), quickPasswordHash(QStringLiteral("old"))}));
    }
    void TearDown() override
    {
        // w is null when the test never called open() or when the form registry gave no
        // TOperator_F.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
        // The current operator is global: the main road leaves U01 there and the export test
        // BOSS1. Without this the next test would start as one of them.
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
    }
    // Returns null when the registry does not know the name or the widget is of another class, so
    // the tests wrap the call in ASSERT_TRUE. The window is made active because
    // QApplication::focusWidget(), which the focus checks read, gives nothing while no window of
    // the program is active.
    TOperator_F* open()
    {
        w.reset(qobject_cast<TOperator_F*>(FormRegistry::create(QStringLiteral("TOperator_F"), nullptr)));
        if (w) {
            w->show();
            QApplication::setActiveWindow(w.get());
        }
        return w.get();
    }
    QString write(const QStringList& statements) { return sqlrows::write(*db.db, statements); }
    QStringList texts(const QString& sql) { return sqlrows::texts(*db.db, sql); }
    // A null password and a missing operator both come back empty; a test that must tell them
    // apart has to ask for the row itself. The id is put into the SQL text as it is, so it must
    // not hold a quote.
    QString storedPwd(const char* id)
    {
        const QStringList t = texts(QStringLiteral("select coalesce(Pwd, '') from sOperator where Operator_ID='%1'").arg(QLatin1String(id)));
        return t.isEmpty() ? QString() : t.first();
    }
    // The key is sent to btnAdd but it acts on the window's current mode: the same F5 adds,
    // modifies or deletes, depending on which button was clicked before it.
    void f5() { QTest::keyClick(w->btnAdd, Qt::Key_F5); }
    void focusRow(const char* id) { shared::FocusRowOf(w->dxDBGrid1, QStringLiteral("Operator_ID"), QLatin1String(id)); }
    // The boxes are filled in the order in which Enter walks them, the group last. Typing the
    // group code is enough to fill eGroup_Name, without the picker.
    void fill(const char* id, const char* name, const char* pwd, const char* confirm, const char* group)
    {
        d.type(w->eOperator_ID, S(id));
        d.type(w->eOperator_Name, S(name));
        d.type(w->epassword1, S(pwd));
        d.type(w->epassword2, S(confirm));
        d.type(w->eGroup_ID, S(group));
    }
    QAction* item(const char* name) { return w->pmdxGrid->findChild<QAction*>(QLatin1String(name)); }

    // Members are destroyed in reverse order, so the database declared first outlives the window
    // and the driver that use it.
    AdminDb db;
    FormDriver d;
    std::unique_ptr<TOperator_F> w;
};

} // namespace

// Follows one right through every stage: ticked in the group window, stored for the group, joined
// to an operator by his Group_ID, read at login, asked for with HasRight. The group window stays
// open all the while, so the same one can take the right away again at the end.
TEST_F(OperatorWindow, MainRoadFromGroupToLoginAndRights)
{
    // The group: every box, saved with F5.
    auto groups = std::unique_ptr<TsGroupPower_F>(qobject_cast<TsGroupPower_F*>(FormRegistry::create(QStringLiteral("TsGroupPower_F"), nullptr)));
    ASSERT_TRUE(groups);
    groups->show();
    ASSERT_TRUE(d.click(groups->btnAdd));
    d.type(groups->eGroup_ID, QStringLiteral("01"));
    d.type(groups->eGroup_Name, S("收银组"));
    QTest::keyClick(groups->btnAdd, Qt::Key_F5);
    // No box is ticked by the test, so the count can match the whole catalogue only if a new group
    // starts with every box ticked.
    ASSERT_EQ(admin::GroupCodes(QStringLiteral("01")).size(), admin::rights::Codes().size());

    // The operator in group "01" with a password.
    ASSERT_TRUE(open());
    ASSERT_TRUE(d.click(w->btnAdd));
    EXPECT_EQ(w->pOprHint->text(), S(" 当前操作：[新建]"));
    fill("U01", "张三", "abc", "abc", "01");
    EXPECT_EQ(w->eGroup_Name->text(), S("收银组"));
    f5();
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << db.msgs.last().toStdString();
    // Both columns are joined with ':' so that one string checks them together.
    EXPECT_EQ(texts("select Operator_Name || ':' || Group_ID from sOperator where Operator_ID='U01'"), QStringList{S("张三:01")});
    const QString stored = storedPwd("U01");
    // Two separate checks: the stored text is a hash and not the typed password, and it is the
    // hash of "abc" and not of something else.
    EXPECT_TRUE(password::isHashed(stored)) << stored.toStdString();
    EXPECT_TRUE(password::verify(QStringLiteral("abc"), stored));
    // After the save the list has been read again and stands on the new operator, and the window
    // is back to browsing.
    EXPECT_EQ(shared::FocusedText(w->dxDBGrid1, "Operator_ID"), QStringLiteral("U01"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));

    // His login holds the group's codes, the restrictions too.
    ASSERT_TRUE(password::checkOperatorPassword(QStringLiteral("U01"), QStringLiteral("abc")));
    TDBVarUnit::LoadOperator(QStringLiteral("U01"));
    EXPECT_EQ(CurOperator.Group_ID, QStringLiteral("01"));
    for (const char* code : {"D4", "AA", "WB", "VT", "Y1"})
        EXPECT_TRUE(TDBVarUnit::HasRight(QLatin1String(code))) << code;
    EXPECT_TRUE(CurOperator.Power_P2);
    EXPECT_FALSE(TDBVarUnit::HasRight(QStringLiteral("C3")));  // no box: ADMIN's alone

    // Unticking D4 and P2: the report refuses him at once, P2 goes at his next login.
    ChoosingInPicker("Group_ID", QStringLiteral("01"), [&] { d.click(groups->btnModify); });
    groups->box(QStringLiteral("cD4"))->setChecked(false);
    groups->box(QStringLiteral("cP2"))->setChecked(false);
    QTest::keyClick(groups->btnAdd, Qt::Key_F5);
    db.msgs.clear();
    // HasRight shows the refusal itself, which is why the messages are cleared just before. It
    // sees the group's change without a new login.
    EXPECT_FALSE(TDBVarUnit::HasRight(QStringLiteral("D4")));
    EXPECT_EQ(db.msgs.last(), S("权限不够，请与超级管理员联系！"));
    // Power_P2 is a field filled by LoadOperator, so it keeps the old answer until the operator is
    // loaded again below.
    EXPECT_TRUE(CurOperator.Power_P2);
    TDBVarUnit::LoadOperator(QStringLiteral("U01"));
    EXPECT_FALSE(CurOperator.Power_P2);
    // TearDown does the same for w, but groups is local to this test and out of its reach.
    groups->btnOK->setEnabled(false);
}

// Each case must give one message, put the cursor in the box at fault and leave the window adding,
// so that the operator can correct his input and press F5 again. The list of operators is compared
// before and after to show that no refused case left a row behind.
TEST_F(OperatorWindow, InputRulesAsATable)
{
    struct Case {
        const char* id;
        const char* pwd;
        const char* confirm;
        const char* group;
        const char* message;
        const char* focused;
    };
    // A case fails on one rule and passes those before it. {"U02", "", "", "99"} has an id, a
    // group and two equal, empty passwords, and fails because sGroup holds only '02'. {"K01", "",
    // "", "02"} is right in itself, but SetUp has already used the id.
    const Case cases[] = {
        {"", "", "", "02", "操作员编号不能为空！", "eOperator_ID"},
        {"U02", "", "", "", "操作员组不能为空！", "eGroup_ID"},
        {"U02", "a", "b", "02", "两次输入的密码不一致", "epassword2"},
        {"U02", "", "", "99", "操作员组输入错误", "eGroup_ID"},
        {"K01", "", "", "02", "此操作员编号已存在！", "eOperator_ID"},
        // ADMIN needs no group, and is refused by the save in any case and with blanks.
        {" admin ", "", "", "", "不能使用超级管理员的编号新建记录！", "eOperator_ID"},
        {"Admin", "x", "x", "02", "不能使用超级管理员的编号新建记录！", "eOperator_ID"},
    };
    ASSERT_TRUE(open());
    const QStringList before = texts("select Operator_ID from sOperator order by Operator_ID");
    for (const Case& c : cases) {
        // The refused case before this one left the window in mode 'A', so it is put back to idle
        // first; btnAdd can then start a new record.
        w->ResetToIdle(false);
        db.msgs.clear();
        ASSERT_TRUE(d.click(w->btnAdd));
        fill(c.id, "某人", c.pwd, c.confirm, c.group);
        f5();
        // The whole list is compared, so a second message after the right one fails the case too.
        EXPECT_EQ(db.msgs.texts(), QStringList{S(c.message)}) << c.id;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QLatin1String(c.focused))
            << c.message;
        EXPECT_EQ(w->ch, QLatin1Char('A'));
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
    EXPECT_EQ(texts("select Operator_ID from sOperator order by Operator_ID"), before);
}

// Goes past the window and calls the check and the save directly, with a quote in the id, the name
// and the password. The doubled quote in the select is only SQL's way of writing Q'1 in a literal;
// the stored id has one quote.
TEST_F(OperatorWindow, QuotesInTheTextsAreStoredAsTyped)
{
    const admin::OperatorInput op{QStringLiteral("Q'1"), S("O'Brien"), QStringLiteral("p'w"), QStringLiteral("p'w"),
                                  QStringLiteral("02"), S("库管")};
    EXPECT_FALSE(admin::CheckOperator(op));
    EXPECT_TRUE(admin::SaveOperator(QLatin1Char('A'), op).saved);
    EXPECT_EQ(texts("select Operator_Name from sOperator where Operator_ID='Q''1'"), QStringList{S("O'Brien")});
    EXPECT_TRUE(password::checkOperatorPassword(QStringLiteral("Q'1"), QStringLiteral("p'w")));
}

// Tests the refusal at two levels: at the buttons, where the window must not even enter the mode,
// and in SaveOperator, which must refuse without relying on the window.
TEST_F(OperatorWindow, AdminIsNeitherChangedNorDeleted)
{
    ASSERT_TRUE(open());
    ASSERT_EQ(texts("select Operator_ID from sOperator where Operator_ID='ADMIN'"), QStringList{"ADMIN"});
    const QString stored = storedPwd("ADMIN");
    for (QPushButton* button : {w->btnModify, w->btnDel}) {
        focusRow("ADMIN");
        db.msgs.clear();
        ASSERT_TRUE(d.click(button));
        EXPECT_EQ(db.msgs.last(), button == w->btnModify ? S("不能修改超级管理员！") : S("不能删除超级管理员！"));
        // The refusal comes at the click: the mode stays '0' and both the save button and the name
        // box stay disabled, so there is nothing left to confirm.
        EXPECT_EQ(w->ch, QLatin1Char('0'));
        EXPECT_FALSE(w->btnOK->isEnabled());
        EXPECT_FALSE(w->eOperator_Name->isEnabled());
    }
    // The saves refuse it as well, whatever put the window in its mode.
    for (const char mode : {'E', 'D'}) {
        // The id has a leading blank and mixed case on purpose: " Admin" must be taken for ADMIN.
        const admin::OperatorSave s = admin::SaveOperator(QLatin1Char(mode), {QStringLiteral(" Admin"), S("x"), {}, {}, {}, {}});
        EXPECT_FALSE(s.saved);
        EXPECT_EQ(s.refusal.message, mode == 'E' ? S("不能修改超级管理员！") : S("不能删除超级管理员！"));
    }
    EXPECT_EQ(storedPwd("ADMIN"), stored);
}

// Three steps on K01 in one window: a new name with empty password boxes, then a new password,
// then the delete. Since the boxes open empty, an empty pair has to mean "keep the password" and
// not "set an empty one".
TEST_F(OperatorWindow, ModifyKeepsTheStoredHashUnlessANewPasswordIsTyped)
{
    ASSERT_TRUE(open());
    // The list never reads a password.
    EXPECT_EQ(w->dxDBGrid1->model()->fieldIndex(QStringLiteral("Pwd")), -1);
    EXPECT_FALSE(admin::OperatorListSql().contains(QLatin1String("Pwd"), Qt::CaseInsensitive));
    const QString old = storedPwd("K01");

    focusRow("K01");
    ASSERT_TRUE(d.click(w->btnModify));
    EXPECT_EQ(w->eOperator_Name->text(), S("老王"));
    EXPECT_EQ(w->eGroup_Name->text(), S("库管"));
    EXPECT_TRUE(w->epassword1->text().isEmpty() && w->epassword2->text().isEmpty());
    EXPECT_FALSE(w->eOperator_ID->isEnabled());
    d.type(w->eOperator_Name, S("王师傅"));
    f5();
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << db.msgs.last().toStdString();
    EXPECT_EQ(texts("select Operator_Name from sOperator where Operator_ID='K01'"), QStringList{S("王师傅")});
    // The stored text itself is compared, so even a new hash of the same password would fail here.
    EXPECT_EQ(storedPwd("K01"), old);

    focusRow("K01");
    ASSERT_TRUE(d.click(w->btnModify));
    d.type(w->epassword1, QStringLiteral("new1"));
    d.type(w->epassword2, QStringLiteral("new1"));
    f5();
    EXPECT_TRUE(password::checkOperatorPassword(QStringLiteral("K01"), QStringLiteral("new1")));
    EXPECT_FALSE(password::checkOperatorPassword(QStringLiteral("K01"), QStringLiteral("old")));

    // Delete asks, and takes the operator alone.
    focusRow("K01");
    ASSERT_TRUE(d.click(w->btnDel));
    EXPECT_EQ(w->pOprHint->text(), S(" 当前操作：[删除]"));
    // The answer is queued before the key, because the question is asked and answered inside the
    // key press.
    db.msgs.answer(IDYES);
    f5();
    EXPECT_TRUE(texts("select Operator_ID from sOperator where Operator_ID='K01'").isEmpty());
    EXPECT_EQ(texts("select Group_ID from sGroup"), QStringList{"02"});
    // The list has to be read again after the delete; a row left in the grid would make the counts
    // differ.
    EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), texts("select Operator_ID from sOperator").size());
}

// A click on a row fills the boxes only while browsing. Once Modify has been clicked, the boxes
// hold unsaved input, and a click on another row must not replace it.
TEST_F(OperatorWindow, TheListShowsTheClickedOperatorWhileBrowsing)
{
    ASSERT_TRUE(open());
    QTableView* view = w->dxDBGrid1->view();
    // A click on the first cell of the operator's row (found first, then clicked as a user would).
    const auto clickRow = [&](const char* id) {
        focusRow("ADMIN" == QLatin1String(id) ? "K01" : "ADMIN");
        shared::FocusRowOf(w->dxDBGrid1, QStringLiteral("Operator_ID"), QLatin1String(id));
        const QModelIndex at = view->currentIndex();
        // A failed ASSERT inside the lambda leaves only the lambda, not the test; the checks after
        // the call still run.
        ASSERT_TRUE(at.isValid()) << id;
        // The focus goes back to the other row so that the click really changes the current row.
        // The kept index is good only as long as the list is not read again in between.
        focusRow("ADMIN" == QLatin1String(id) ? "K01" : "ADMIN");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    };
    clickRow("K01");
    EXPECT_EQ(w->eOperator_ID->text(), QStringLiteral("K01"));
    EXPECT_EQ(w->eGroup_Name->text(), S("库管"));
    EXPECT_TRUE(w->epassword1->text().isEmpty());
    ASSERT_TRUE(d.click(w->btnModify));
    d.type(w->eOperator_Name, S("改了一半"));
    clickRow("ADMIN");
    EXPECT_EQ(w->eOperator_ID->text(), QStringLiteral("K01"));
    EXPECT_EQ(w->eOperator_Name->text(), S("改了一半"));
}

TEST_F(OperatorWindow, EnterWalksTheBoxesToSave)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(d.click(w->btnAdd));
    fill("U03", "小李", "p", "p", "02");
    const std::pair<QWidget*, QWidget*> steps[] = {{w->eOperator_ID, w->eOperator_Name}, {w->eOperator_Name, w->epassword1},
                                                   {w->epassword1, w->epassword2},     {w->epassword2, w->eGroup_ID},
                                                   {w->eGroup_ID, w->btnOK}};
    // Each step sets the focus itself instead of going on from the last one, so one broken step
    // does not make the later ones fail as well.
    for (const auto& [from, to] : steps) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
}

TEST_F(OperatorWindow, PickersFillIdAndGroup)
{
    ASSERT_EQ(write({"insert into aStuff (Stuff_ID, Stuff_Name) values (7, '李四')"}), QString());
    ASSERT_TRUE(open());
    ASSERT_TRUE(d.click(w->btnAdd));
    // The picker is modal, so the call that opens it is handed over as a lambda and returns only
    // after the row has been chosen. One choice fills both id and name.
    ChoosingInPicker("Stuff_ID", QStringLiteral("7"), [&] { w->PickStaffClick(); });
    EXPECT_EQ(w->eOperator_ID->text(), QStringLiteral("7"));
    EXPECT_EQ(w->eOperator_Name->text(), S("李四"));
    ChoosingInPicker("Group_ID", QStringLiteral("02"), [&] { w->PickGroupClick(); });
    EXPECT_EQ(w->eGroup_ID->text(), QStringLiteral("02"));
    EXPECT_EQ(w->eGroup_Name->text(), S("库管"));
    // The close question: Cancel stays.
    db.msgs.answer(IDCANCEL);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(db.msgs.last(), S("数据尚未保存，要保存吗？"));
    // Yes saves and stays.
    db.msgs.answer(IDYES);
    // close() returns false even after Yes, although the record is saved. The window is then
    // browsing, so the next close goes through without a question.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(texts("select Operator_Name || ':' || Group_ID from sOperator where Operator_ID='7'"), QStringList{S("李四:02")});
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_TRUE(w->close());
}

TEST_F(OperatorWindow, ExportAndListPrintForAdminOnly)
{
    ASSERT_TRUE(open());
    TMVarsForms::CurFuncCaption = S("操作员设置");
    const QString file = db.db->folder().file(QStringLiteral("operators.xlsx"));
    SavingAs(file, [&] { item("NSaveExcel")->trigger(); });
    EXPECT_TRUE(QFile::exists(file));
    item("NPrint")->trigger();
    EXPECT_EQ(db.outside.printed.size(), 1);
    EXPECT_TRUE(w->btnGroup->isVisibleTo(w.get()));

    // Another operator, even of a group that holds every box, gets neither.
    QFile::remove(file);
    // BOSS1 holds every code in the catalogue, so a refusal here cannot come from a missing right;
    // it depends on who the operator is.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("BOSS1"), admin::rights::Codes()));
    db.msgs.clear();
    item("NSaveExcel")->trigger();
    item("NPrint")->trigger();
    EXPECT_EQ(db.msgs.texts(), (QStringList{S("权限不够，请与超级管理员联系！"), S("权限不够，请与超级管理员联系！")}));
    EXPECT_FALSE(QFile::exists(file));
    // The count stays at ADMIN's one print job.
    EXPECT_EQ(db.outside.printed.size(), 1);
    // The group button has the same limit but a shorter message of its own, so it is checked
    // apart.
    w->btnGroupClick();
    EXPECT_EQ(db.msgs.last(), S("权限不够！"));
}

TEST_F(OperatorWindow, GroupButtonOpensTheGroupWindowModally)
{
    ASSERT_TRUE(open());
    QString caption;
    // The handler is set before the click, because the click does not return until the group
    // window is closed. The title is copied out while that window still exists.
    d.whenModal<TsGroupPower_F>([&](TsGroupPower_F* g) {
        caption = g->windowTitle();
        g->close();
    });
    ASSERT_TRUE(d.click(w->btnGroup));
    EXPECT_EQ(caption, S("操作员组"));
}

TEST_F(OperatorWindow, MenuRowsOpenBothWindowsOnce)
{
    ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"}), QString());
    auto main = std::make_unique<TMain_F>();
    main->show();
    TDBVarUnit::CurComUnitIDChanged(QStringLiteral("01"));
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"NOperator", "Operator_F", "操作员设置"}, {"NGroup", "sGroupPower_F", "操作员组权限"}};
    for (const auto& [item, key, caption] : rows) {
        main->RunCommand(QString::fromLatin1(item));
        main->RunCommand(QString::fromLatin1(item));
        QPointer<shared::TRecordEditor> e = qobject_cast<shared::TRecordEditor*>(main->FindOpenForm(QString::fromLatin1(key)));
        ASSERT_FALSE(e.isNull()) << item;
        EXPECT_EQ(e->windowTitle(), S(caption));
        // The windows stay open from one row to the next, so one editor is expected after the
        // first row and two after the second, although each command ran twice. The pointers can be
        // compared because item is the very pointer kept in rows.
        EXPECT_EQ(main->findChildren<shared::TRecordEditor*>().size(), item == std::get<0>(rows[0]) ? 1 : 2);
    }
    EXPECT_EQ(menuWindowProblems(main.get()), QStringList());
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << db.msgs.last().toStdString();
}

} // namespace PRADOMI_TEST_FILE
