// The main window and its single-instance opener, driven offscreen on a full-schema database.
#include "mainwin_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "core/formlook.h"
#include "core/grid/tdatagrid.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tlog_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

namespace {

// These are compared with the whole message shown, so a changed character in the program's text
// fails the tests.
const QString kNoRight = QStringLiteral("权限不够，请与超级管理员联系！");
const QString kNoUnit = QStringLiteral("请先选择单位信息！");
const QString kAdminOnly = QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！");

TPlaceholderForm* placeholder(QWidget* w) { return qobject_cast<TPlaceholderForm*>(w); }

// Asks whether the control would show if the form did, so the form itself need not be on screen. A
// control that does not exist also counts as not shown; a test that expects false does not prove
// that the control is there.
bool shownIn(QWidget* form, const char* name)
{
    auto* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisibleTo(form);
}

} // namespace

// Controls are looked up as QObject by object name, so entries that are not widgets can be found
// too. The names are what other code and these tests use to reach them.
TEST_F(MainWinTest, FixedControlsAndStatusPanels)
{
    EXPECT_EQ(main->objectName(), QStringLiteral("Main_F"));
    for (const char* name : {"MainMenu1", "pButtons", "Panel2", "btnOut", "btnBillOut", "btnExit", "btnCode",
                             "btnLeadQry", "btnBillIn", "pFunction", "pComUnit", "lCurComUnit_ID",
                             "eCurComUnit_Name", "eCurComUnit_ID", "Panel3", "btnReLog", "sbBak", "btnCacu",
                             "btnCascade", "btnLockScreen", "btnChangeCasher", "SMProgressBar1", "lPercent",
                             "StatusBar1", "Image1"})
        EXPECT_NE(main->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(main->StatusText(0), QStringLiteral("Zelquin软件"));
    EXPECT_EQ(main->StatusText(3), QStringLiteral("服务器"));
    EXPECT_TRUE(main->eCurComUnit_ID->isReadOnly());
    EXPECT_EQ(main->eCurComUnit_ID->maxLength(), 15);
    // Hidden in the menu, yet NAA is still a command: UnitInformationOpensWithoutAUnit runs it.
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NAA"))->isVisible());
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NAA0"))->isVisible());
    EXPECT_FALSE(main->SMProgressBar1->isVisibleTo(main.get()));
}

// The unit is chosen first so that the missing right is the one reason left to refuse. The right
// for a command is its item name without the leading N: NBC needs BC, and holding BD does not
// help.
TEST_F(MainWinTest, CommandWithoutRightIsRefusedWithItsMessage)
{
    chooseUnit();
    setOperator(QStringLiteral("CLERK"), {QStringLiteral("BD")});
    run(QStringLiteral("NBC"));
    EXPECT_EQ(msgs.last(), kNoRight);
    // One message, no window and no key left behind: a refusal must stop before the opener records
    // anything.
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());

    // Given the right, the same operator opens it.
    setOperator(QStringLiteral("CLERK"), {QStringLiteral("BC")});
    // Without this the refusal above would still be in the list and the check for no messages
    // would fail.
    msgs.clear();
    run(QStringLiteral("NBC"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last();
    EXPECT_EQ(children().size(), 1);
}

// No unit is chosen here, so the command stops at the unit check.
TEST_F(MainWinTest, CommandWithoutCompanyUnitIsRefused)
{
    run(QStringLiteral("NBC"));
    EXPECT_EQ(msgs.last(), kNoUnit);
    EXPECT_TRUE(children().isEmpty());
    // The unit field must stay usable after the refusal, since choosing a unit there is what the
    // message asks for.
    EXPECT_TRUE(main->eCurComUnit_ID->isEnabled());

    // The tool button runs the same command with the same guard.
    msgs.clear();
    main->btnOut->click();
    EXPECT_EQ(msgs.last(), kNoUnit);
    EXPECT_TRUE(children().isEmpty());
}

// A window is identified by its open key, which is neither its class nor its object name: here
// InMemoNew_F, TInMemo_F and InMemo_F. Running a command whose key is already open must activate
// that window as it is, without setting it up again.
TEST_F(MainWinTest, OpensOnceThenBringsTheOpenWindowForward)
{
    chooseUnit();
    run(QStringLiteral("NBC"));
    ASSERT_EQ(children().size(), 1);
    QWidget* first = main->FindOpenForm(QStringLiteral("InMemoNew_F"));
    ASSERT_NE(first, nullptr);
    auto* form = placeholder(first);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->formClass(), QStringLiteral("TInMemo_F"));
    EXPECT_EQ(form->objectName(), QStringLiteral("InMemo_F"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("入库"));
    EXPECT_EQ(main->pFunction->text(), QStringLiteral("入库"));
    EXPECT_EQ(TMVarsForms::OpenForms, QStringList{QStringLiteral("InMemoNew_F")});
    // The command leaves its kind letter in the shared DBVar and its mode as a property on the
    // window.
    EXPECT_EQ(DBVar->InKind, QLatin1Char('N'));
    EXPECT_EQ(form->property("InMode").toString(), QStringLiteral("1"));
    EXPECT_FALSE(shownIn(form, "lRetireHint"));
    // The opener presses the new button once, on the first opening; the count is checked again
    // after the second run.
    EXPECT_EQ(form->newPressed(), 1);
    EXPECT_TRUE(children().first()->isMaximized());

    // Another window in front, then the same command again.
    run(QStringLiteral("NBK"));
    ASSERT_EQ(children().size(), 2);
    EXPECT_EQ(main->MdiArea->activeSubWindow()->widget()->property("openKey").toString(), QStringLiteral("ChkIn_F"));
    // Stands for what a user has entered. A rebuilt window would lack this property, so its
    // survival shows that the same contents are still there.
    form->setProperty("typed", QStringLiteral("kept"));
    run(QStringLiteral("NBC"));
    EXPECT_EQ(children().size(), 2);
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("InMemoNew_F")), first);
    EXPECT_EQ(main->MdiArea->activeSubWindow()->widget(), first);
    EXPECT_TRUE(main->MdiArea->activeSubWindow()->isMaximized());
    EXPECT_EQ(form->newPressed(), 1) << "contents are not reset";
    EXPECT_EQ(form->property("typed").toString(), QStringLiteral("kept"));
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("InMemoNew_F")), 1);

    // Closing the window removes its key; the next command opens a new one.
    QPointer<QWidget> gone(first);
    first->close();
    // The QPointer turns null when the window is destroyed, not when it is closed, so pending
    // deletes have to run before the check.
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("InMemoNew_F")));
    // The NBK window is still open, so closing one window must not touch the other.
    EXPECT_EQ(children().size(), 1);
    run(QStringLiteral("NBC"));
    EXPECT_EQ(children().size(), 2);
}

// Sales and returns share a class but not a key, so they can be open side by side with settings of
// their own.
TEST_F(MainWinTest, OneClassUnderTwoKeysGivesTwoWindows)
{
    chooseUnit();
    run(QStringLiteral("NBD"));
    run(QStringLiteral("NBI"));
    QWidget* sale = main->FindOpenForm(QStringLiteral("OutMemoNew_F"));
    QWidget* back = main->FindOpenForm(QStringLiteral("OutMemoDel_F"));
    ASSERT_NE(sale, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(sale, back);
    EXPECT_EQ(sale->property("OutMode").toString(), QStringLiteral("1"));
    EXPECT_EQ(back->property("OutMode").toString(), QStringLiteral("4"));
    // Returns start from a quantity of -1, in line with the hint that return quantities are
    // negative.
    EXPECT_EQ(back->property("DefaultQty").toString(), QStringLiteral("-1"));
    // DBVar is shared by both windows and holds the letter of the command that ran last, here the
    // return.
    EXPECT_EQ(DBVar->OutKind, QLatin1Char('Y'));
    EXPECT_TRUE(shownIn(back, "lRetireHint"));
    EXPECT_EQ(back->findChild<QLabel*>(QStringLiteral("lRetireHint"))->text(), QStringLiteral("退货时数量为负数"));
    EXPECT_EQ(back->findChild<QLabel*>(QStringLiteral("lRemark"))->text(), QStringLiteral("退货原因"));
    // The placeholder records the setup calls made on it; the list comparison checks their order
    // as well.
    EXPECT_EQ(placeholder(back)->calls(),
              (QStringList{QStringLiteral("SetupOutMemoGrid"), QStringLiteral("ShowSourcePaperMenus(false)")}));
    // Keys stand in the order in which the windows were opened.
    EXPECT_EQ(TMVarsForms::OpenForms, (QStringList{QStringLiteral("OutMemoNew_F"), QStringLiteral("OutMemoDel_F")}));
}

// No unit is chosen, so both the stock test and the unit check would refuse. The single stock
// message shows which of them comes first.
TEST_F(MainWinTest, SalesOutNeedsStockBeforeTheUnitCheck)
{
    // With negative stock not permitted and nothing in stock, going out must be refused.
    SysPara.PermitOut = QStringLiteral("N");
    SysPara.OutArith = QStringLiteral("A");
    run(QStringLiteral("NBD"));
    EXPECT_EQ(msgs.last(), QStringLiteral("对不起，没有库存，不能出库！\n建议：先设置期初库存或者先入库"
                                          "或者在参数设置里将\"允许负库存\"设为√状态"));
    EXPECT_EQ(msgs.shown.size(), 1);  // no unit message: the stock test comes first
    // With OutArith B the message leaves out the advice to permit negative stock; with A it
    // includes it.
    SysPara.OutArith = QStringLiteral("B");
    msgs.clear();
    run(QStringLiteral("NPosOut"));
    EXPECT_EQ(msgs.last(), QStringLiteral("对不起，没有库存，不能出库！\n建议：先设置期初库存或者先入库"));
    EXPECT_TRUE(children().isEmpty());
    // NPosOut opens a modal window, which would not appear among the children, so both lists are
    // checked.
    EXPECT_TRUE(modals.isEmpty());
}

// The front desk window has no open key. Two runs therefore give two windows, one after the other,
// and neither enters OpenForms nor the MDI area.
TEST_F(MainWinTest, FrontDeskOpensANewModalWindowEachTime)
{
    chooseUnit();
    run(QStringLiteral("NPosOut"));
    run(QStringLiteral("NPosOut"));
    ASSERT_EQ(modals.size(), 2);
    EXPECT_EQ(modals[0].formClass, QStringLiteral("TOutMemo_F"));
    EXPECT_EQ(modals[0].properties.value(QStringLiteral("PosFlag")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(modals[0].properties.value(QStringLiteral("openKey")).toString(), QString());
    // The records in modals outlive the windows: class, title and properties can still be read,
    // while the window pointer must be null by now.
    EXPECT_TRUE(modals[0].window.isNull() && modals[1].window.isNull()) << "freed after the modal run";
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
    EXPECT_TRUE(children().isEmpty());
    // Two openings must leave exactly one row for the walk-in client, so the second one must not
    // add it again.
    EXPECT_EQ(db.number("select count(*) from aClient where Client_ID = 'gr001'"), 1);
    EXPECT_EQ(DBVar->OutKind, QLatin1Char('N'));
}

// The window is freed once its modal run ends, so its controls can be checked only from the
// onModal callback, at the moment a user would first see it.
TEST_F(MainWinTest, FrontDeskWindowIsSetUpBeforeItShows)
{
    chooseUnit();
    onModal = [](QWidget* w) {
        auto* p = qobject_cast<TPlaceholderForm*>(w);
        // Inside the lambda this leaves the lambda alone, not the test.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->newPressed(), 1);
        EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("eClient_ID2"))->text(), QStringLiteral("gr001"));
        EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("eClient_Name"))->text(), QStringLiteral("普通个人客户"));
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("pCharge"))->text(), QStringLiteral("F1=收现 F5=保存 F9=打印POS小票 "));
        // The POS mode is set up before the face settings are applied to it, and the list keeps
        // that order.
        EXPECT_EQ(p->calls(), (QStringList{QStringLiteral("SetupPosMode"), QStringLiteral("ApplyPosFaceSettings")}));
        EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
    };
    run(QStringLiteral("NPosOut"));
    // Without this the test would pass even if no window came up and the callback did not run.
    EXPECT_EQ(modals.size(), 1);
}

// The unit editor is exempt from the unit check, because the first unit has to be entered through
// it. Without a current unit it starts on a new record with delete and modify hidden; with one it
// starts in modify.
TEST_F(MainWinTest, UnitInformationOpensWithoutAUnit)
{
    run(QStringLiteral("NAA"));
    QWidget* w = main->FindOpenForm(QStringLiteral("cComUnitInB_F"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("单位信息"));
    EXPECT_EQ(w->property("UnitType").toString(), QStringLiteral("00"));
    EXPECT_FALSE(shownIn(w, "btnDel"));
    EXPECT_FALSE(shownIn(w, "btnModify"));
    EXPECT_EQ(placeholder(w)->newPressed(), 1);
    // The next command uses the same key, so a window left open would just be brought forward
    // instead of being opened on the unit.
    closeAll();

    // With a current unit the editor opens on it: no new button, modify pressed.
    chooseUnit();
    int modifyPressed = 0;
    // The buttons have to exist and be connected before the opener presses modify, so the form is
    // built here instead of taking the default placeholder.
    FormRegistry::registerForm(QStringLiteral("TcComUnitIn_F"), [&modifyPressed](QWidget* owner) {
        auto* f = new TPlaceholderForm(QStringLiteral("TcComUnitIn_F"), QString(), owner);
        for (const char* b : {"btnAdd", "btnModify", "btnDel"})
            f->ensureControl(QString::fromLatin1(b));
        QObject::connect(f->findChild<QPushButton*>(QStringLiteral("btnModify")), &QPushButton::clicked,
                         [&modifyPressed] { ++modifyPressed; });
        return f;
    });
    run(QStringLiteral("NA1"));
    // The factory refers to a local variable of this test, so it is replaced by an empty one as
    // soon as the window has been made.
    FormRegistry::registerForm(QStringLiteral("TcComUnitIn_F"), {});
    w = main->FindOpenForm(QStringLiteral("cComUnitInB_F"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(shownIn(w, "btnAdd"));
    EXPECT_EQ(modifyPressed, 1);
    // On an existing unit the new button must not be pressed, or the editor would start an empty
    // record.
    EXPECT_EQ(placeholder(w)->newPressed(), 0);
}

// FormRegistry is asked by class name, and the window it makes is then tracked under the open key
// like a placeholder.
TEST_F(MainWinTest, RegisteredWindowIsUsedInsteadOfThePlaceholder)
{
    chooseUnit();
    QPointer<QWidget> made;
    FormRegistry::registerForm(QStringLiteral("TChkIn_F"), [&made](QWidget* owner) {
        auto* w = new QWidget(owner);
        w->setObjectName(QStringLiteral("ChkIn_F"));
        made = w;
        return w;
    });
    run(QStringLiteral("NBK"));
    // Done before the first ASSERT, which could leave the test early with the factory still
    // registered.
    FormRegistry::registerForm(QStringLiteral("TChkIn_F"), {});
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("ChkIn_F")), made.data());
    // The cast fails because the registered factory made a plain QWidget.
    EXPECT_EQ(placeholder(made), nullptr);
}

// These commands look at the operator, not at the rights of the group. The unit is chosen so that
// its check cannot be the one that refuses.
TEST_F(MainWinTest, AdminOnlyCommandsRefuseOtherOperators)
{
    chooseUnit();
    // A group that holds every right still may not run them.
    setOperator(QStringLiteral("BOSS"), {QStringLiteral("AA"), QStringLiteral("EB"), QStringLiteral("XU")});
    for (const char* item : {"NOperator", "NGroup", "NClearDB", "NRestore", "NDBStruct"}) {
        msgs.clear();
        calls.clear();
        run(QString::fromLatin1(item));
        EXPECT_EQ(msgs.last(), kAdminOnly) << item;
        // The hooks behind the commands must not have been reached either; a message alone would
        // not prove that nothing ran.
        EXPECT_TRUE(calls.isEmpty()) << item << ": " << calls.join(QLatin1Char(' '));
    }
    EXPECT_TRUE(children().isEmpty());

    setOperator(QStringLiteral("ADMIN"));
    msgs.clear();
    calls.clear();
    run(QStringLiteral("NClearDB"));
    run(QStringLiteral("NRestore"));
    run(QStringLiteral("NOperator"));
    run(QStringLiteral("NGroup"));
    // NClearDB and NRestore go through hooks and show up here; NOperator and NGroup open windows
    // instead and are looked up by key below.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("TDBVar.OpenClearDB(数据清理(清库),M)"),
                                  QStringLiteral("TMain_F.NRestoreClick")}));
    EXPECT_NE(main->FindOpenForm(QStringLiteral("Operator_F")), nullptr);
    EXPECT_NE(main->FindOpenForm(QStringLiteral("sGroupPower_F")), nullptr);
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last();
}

// Neither a unit nor a stub is set up before the first run, so the window must open in the bare
// state of the fixture.
TEST_F(MainWinTest, QueryWindowOfTheMainWindow)
{
    // No unit check; the title is the command's; the grid's saved layout is loaded.
    run(QStringLiteral("NVQ"));
    QWidget* w = main->FindOpenForm(QStringLiteral("sLogQry_F"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("日志查询"));
    EXPECT_EQ(w->property("formClass").toString(), QStringLiteral("TsLogQry_F"));
    EXPECT_NE(w->findChild<SelectAllOnFocus*>(), nullptr);  // the form look was set up
    run(QStringLiteral("NVQ"));
    EXPECT_EQ(children().size(), 1);
    EXPECT_EQ(main->MdiArea->activeSubWindow()->widget(), w);
    // Closing frees the key; otherwise the command would return to the placeholder and the factory
    // below would not be used.
    closeAll();

    // A real query window's grid gets its saved layout (and the hint that comes with it).
    QPointer<TDataGrid> grid;
    // Gives the opener a grid to find inside the form. The QPointer lets the test notice if the
    // window is already gone.
    FormRegistry::registerForm(QStringLiteral("TsLogQry_F"), [&grid](QWidget* owner) {
        auto* form = new QWidget(owner);
        grid = new TDataGrid(QStringLiteral("dxDBGrid1"), form);
        return form;
    });
    run(QStringLiteral("NVQ"));
    FormRegistry::registerForm(QStringLiteral("TsLogQry_F"), {});
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(grid->toolTip(), QStringLiteral("点击右键可弹出菜单"));
}

// Several commands share one launcher and differ in the letter they leave in DBVar: NCI and N36
// both open OpenQryBillIn, with A and T.
TEST_F(MainWinTest, LaunchersGetTheirKindLetters)
{
    // A null letter means that the command must leave that kind as it was.
    struct Case {
        const char* item;
        QChar in, out;
        Hook<void()>& launcher;
    } cases[] = {
        {"NCI", QLatin1Char('A'), {}, hooks::shared::OpenQryBillIn},
        {"N39", QLatin1Char('3'), {}, hooks::shared::OpenQryAuditor},
        {"N36", QLatin1Char('T'), {}, hooks::shared::OpenQryBillIn},
        {"NCB", {}, QLatin1Char('A'), hooks::shared::OpenQryOutMemo},
        {"NGetAmtWarn", {}, {}, hooks::shared::OpenQryBillOutWarn},
    };
    for (const Case& c : cases) {
        // A mark that no command in the table sets, so an untouched letter can be told from one
        // that was written.
        DBVar->InKind = QLatin1Char('?');
        DBVar->OutKind = QLatin1Char('?');
        calls.clear();
        // The letters are taken inside the launcher, since they have to be in place when it is
        // called. If it is not called, both stay null and the comparisons fail.
        QChar inAtCall, outAtCall;
        c.launcher.set([&] {
            inAtCall = DBVar->InKind;
            outAtCall = DBVar->OutKind;
        });
        run(QString::fromLatin1(c.item));
        // For NCI this expects A for the in letter and ? for the out letter; for NGetAmtWarn it
        // expects ? twice.
        EXPECT_EQ(inAtCall, c.in.isNull() ? QLatin1Char('?') : c.in) << c.item;
        EXPECT_EQ(outAtCall, c.out.isNull() ? QLatin1Char('?') : c.out) << c.item;
    }
}

// The unit code contains a quote, which would break a filter with the value pasted into it. The
// filter must hold a ? and the code must arrive as a separate value.
TEST_F(MainWinTest, StockWarningFromTheMenuRunsInModeY)
{
    chooseUnit(QStringLiteral("O'1"));
    TMVarsFormat::LogDate = QStringLiteral("2024-05-06");
    QStringList warned;
    HookStub stub(hooks::reports::PrintStockWarning, [&](const QString& store, const QString& maker, QChar mode,
                                                         const QString& filter, const QVariantList& values,
                                                         const QString& date) {
        warned << QStringList{store, maker, mode, filter, values.value(0).toString(), QString::number(values.size()), date}
                      .join(QLatin1Char('|'));
    });
    run(QStringLiteral("NWarn"));
    // The unit is bound, a quote in it kept as it stands.
    EXPECT_EQ(warned, QStringList{QStringLiteral("|ADMIN|Y| and a.ComUnit_ID = ? |O'1|1|2024-05-06")});
}

// The export window is modal, so like the front desk it gets no open key and is freed after its
// run.
TEST_F(MainWinTest, ExportWindowIsModalAndFreed)
{
    chooseUnit();
    run(QStringLiteral("NEF"));
    ASSERT_EQ(modals.size(), 1);
    EXPECT_EQ(modals[0].formClass, QStringLiteral("TExportData_F"));
    EXPECT_EQ(modals[0].title, QStringLiteral("数据导出"));
    EXPECT_EQ(modals[0].properties.value(QStringLiteral("ExportKind")).toString(), QStringLiteral("F"));
    EXPECT_TRUE(modals[0].window.isNull());
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());

    // Set after the first run, so these checks apply to NX7 alone.
    onModal = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("商品字典、入库、出库、日志 -> 总部财务"));
        EXPECT_FALSE(shownIn(w, "tsData"));
    };
    run(QStringLiteral("NX7"));
    EXPECT_EQ(modals.size(), 2);
}

// The hand-over window reports through its ReLogin property whether a new login should follow, and
// the opener then shows the login window with its own ReLogin flag set.
TEST_F(MainWinTest, CashierHandOverMayStartAReLogin)
{
    chooseUnit();
    main->SetStatusText(1, QStringLiteral("星期一 2024-05-06"));
    bool relogin = false;
    // Serves both modal windows in turn: the login window is recognised by its type, and whatever
    // else comes must be the hand-over window.
    onModal = [&relogin](QWidget* w) {
        if (auto* log = qobject_cast<Tlog_F*>(w)) {
            relogin = log->ReLogin;
            return;
        }
        EXPECT_EQ(w->windowTitle(), QStringLiteral("收银员交班"));
        w->setProperty("ReLogin", true);
    };
    run(QStringLiteral("NChangeCasher"));
    // The second window appears because the callback set the property on the first.
    ASSERT_EQ(modals.size(), 2);
    EXPECT_TRUE(relogin);
}

// The analyser item starts hidden, and a double click on this status panel is what makes it
// visible.
TEST_F(MainWinTest, StatusBarDoubleClickRevealsTheAnalyser)
{
    QAction* analyser = main->MenuItem(QStringLiteral("NQryAnalyZer"));
    ASSERT_NE(analyser, nullptr);
    EXPECT_FALSE(analyser->isVisible());
    QTest::mouseDClick(main->findChild<QLabel*>(QStringLiteral("StatusPanel4")), Qt::LeftButton);
    EXPECT_TRUE(analyser->isVisible());
}

// Children open maximized, so each arrangement has to restore them before it can place them.
TEST_F(MainWinTest, WindowArrangement)
{
    chooseUnit();
    run(QStringLiteral("NBC"));
    run(QStringLiteral("NBK"));
    main->btnCascade->click();
    for (QMdiSubWindow* sub : children())
        EXPECT_FALSE(sub->isMaximized());
    main->RunCommand(QStringLiteral("NVertical"));
    const QList<QMdiSubWindow*> subs = children();
    ASSERT_EQ(subs.size(), 2);
    // Side by side means the same top edge and different left edges.
    EXPECT_EQ(subs[0]->y(), subs[1]->y());
    EXPECT_NE(subs[0]->x(), subs[1]->x());
}

// A picture of the main window with two children and the menu set up, for a look by eye.
TEST_F(MainWinTest, Screenshot)
{
    chooseUnit();
    main->eCurComUnit_ID->setText(DBVar->CurComUnit_ID);
    main->SetStatusText(1, QStringLiteral("星期一 2024-05-06 甲辰年 三月 廿八"));
    main->SetStatusText(2, QStringLiteral("操作员：ADMIN ADMIN"));
    DBVar->SetupMainMenu();
    run(QStringLiteral("NBK"));
    run(QStringLiteral("NBH"));
    const QString file = QDir::temp().filePath(QStringLiteral("mainwin.png"));
    // Checks that the picture could be written, not what it shows. The file lies in the temporary
    // folder and is replaced on the next run.
    ASSERT_TRUE(main->grab().save(file));
    const QString menuFile = QDir::temp().filePath(QStringLiteral("mainwin-menu.png"));
    QMenu* sales = main->Submenu(QStringLiteral("NF"));
    sales->popup(QPoint(0, 0));
    // Lets the popup be shown and laid out before it is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(sales->grab().save(menuFile));
    // An open popup would stay on top for whatever runs next.
    sales->hide();
}

}  // namespace PRADOMI_TEST_FILE
