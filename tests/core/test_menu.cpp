// The main menu as data: every row of the command table against the built menu and its opener,
// and the menu set-up by edition, parameters and operator.
#include "mainwin_fixture.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>

#include "core/menu/commandtable.h"
#include "core/menu/formsteps.h"
#include "core/menu/menusetup.h"
#include "core/tdbvar.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tmvars_forms.h"
#include "support/recordingshell.h"
#include "support/menuwindows.h"

namespace PRADOMI_TEST_FILE {

using menu::Command;
using menu::Variant;

TEST(MenuTable, ItemsAreUniqueAndEveryParentExists)
{
    QSet<QString> seen;
    QSet<QString> menus;
    for (const menu::TopMenu& top : menu::topMenus()) {
        EXPECT_FALSE(seen.contains(top.item));
        seen.insert(top.item);
        menus.insert(top.item);
    }
    for (const Command& c : menu::mainMenuCommands()) {
        EXPECT_FALSE(seen.contains(c.item)) << c.item;
        seen.insert(c.item);
        EXPECT_TRUE(menus.contains(c.parent)) << c.item << " under " << c.parent;
        if (c.variant == Variant::Submenu)
            menus.insert(c.item);
        if (c.variant == Variant::A || c.variant == Variant::B)
            EXPECT_FALSE(c.key.isEmpty()) << c.item;
        if (c.variant == Variant::D && !c.special) {
            EXPECT_NE(c.launch, nullptr) << c.item;
            EXPECT_EQ(HookBase::find(c.launchName), c.launch) << c.launchName;
        }
    }
    // A few rows read as the command table says.
    const Command* bh = menu::findCommand(QStringLiteral("NBH"));
    ASSERT_NE(bh, nullptr);
    EXPECT_EQ(bh->right, QStringLiteral("BH"));
    EXPECT_EQ(bh->key, QStringLiteral("InMemoDel_F"));
    EXPECT_EQ(bh->inKind, QLatin1Char('Y'));
    EXPECT_TRUE(bh->pressesNew());
    EXPECT_FALSE(menu::findCommand(QStringLiteral("NBK"))->pressesNew());
    EXPECT_TRUE(menu::findCommand(QStringLiteral("NBL"))->kindBeforeCreate);
    EXPECT_FALSE(menu::findCommand(QStringLiteral("NAC"))->unitCheck);
    // "从总部接收进货数据": its right is the second and third letters of its item.
    const Command* eg = menu::findCommand(QStringLiteral("NEG"));
    EXPECT_EQ(eg->right, eg->item.mid(1, 2));
}

// Every row's window, as the main window builds it: a real window (its class has a factory) holds
// each control the row names exactly once; on a placeholder every step finds its control or field.
TEST_F(MainWinTest, EveryStepAppliesToItsWindow)
{
    EXPECT_EQ(menuWindowProblems(main.get()), QStringList());
    for (const Command& c : menu::mainMenuCommands()) {
        if (c.formClass.isEmpty() || FormRegistry::hasForm(c.formClass))
            continue;
        TPlaceholderForm form(c.formClass, c.key);
        menu::prepareControls(&form, c);
        for (const menu::Step& s : c.steps)
            EXPECT_TRUE(menu::applyStep(&form, s, QStringLiteral("商品"))) << c.item << " " << s.target;
    }
}

namespace {

QWidget* windowWith(const QStringList& controls, QWidget* owner)
{
    auto* w = new QWidget(owner);
    for (const QString& name : controls)
        (new QLabel(w))->setObjectName(name);
    return w;
}

} // namespace

// The check of a real window: a control the row names that is missing or there twice is reported,
// for every row of the registered class and no other.
TEST(MenuTable, RealWindowCheckReportsMissingAndDoubledControls)
{
    const Command& bh = *menu::findCommand(QStringLiteral("NBH"));
    const QStringList names = menuControlNames(bh);
    EXPECT_EQ(names, QStringList({QStringLiteral("lRetireHint"), QStringLiteral("lIn_Date"), QStringLiteral("lInWare_No"),
                                  QStringLiteral("lAmtMode_ID"), QStringLiteral("lRemark"), QStringLiteral("btnAdd")}));
    const std::unique_ptr<QWidget> whole(windowWith(names, nullptr));
    EXPECT_EQ(menuControlProblems(whole.get(), bh), QStringList());

    // The window of the class that every row opening it needs, less one control and one twice.
    QStringList faulty;
    for (const char* item : {"NBC", "NBH", "NED"})
        faulty << menuControlNames(*menu::findCommand(QString::fromLatin1(item)));
    faulty.removeDuplicates();
    faulty.removeAll(QStringLiteral("lRetireHint"));
    faulty << QStringLiteral("lIn_Date");
    ASSERT_FALSE(FormRegistry::hasForm(bh.formClass));
    FormRegistry::registerForm(bh.formClass, [faulty](QWidget* owner) { return windowWith(faulty, owner); });
    const QStringList problems = menuWindowProblems();
    FormRegistry::registerForm(bh.formClass, {});
    EXPECT_EQ(problems, QStringList({QStringLiteral("NBC TInMemo_F: lRetireHint found 0 times"),
                                     QStringLiteral("NBH TInMemo_F: lRetireHint found 0 times"),
                                     QStringLiteral("NBH TInMemo_F: lIn_Date found 2 times")}));
}

TEST_F(MainWinTest, EveryMenuRowIsBuiltWithItsObjectNameAndCaption)
{
    for (const menu::TopMenu& top : menu::topMenus()) {
        QMenu* m = main->Submenu(top.item);
        ASSERT_NE(m, nullptr) << top.item;
        EXPECT_EQ(m->title(), top.caption);
    }
    for (const Command& c : menu::mainMenuCommands()) {
        QAction* a = main->MenuItem(c.item);
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->objectName(), c.item);
        EXPECT_EQ(main->findChild<QAction*>(c.item), a) << c.item;
        if (c.variant != Variant::Separator)
            EXPECT_EQ(a->text(), c.caption) << c.item;
        EXPECT_TRUE(main->Submenu(c.parent)->actions().contains(a)) << c.item;
        if (c.special)
            EXPECT_TRUE(main->HasOwnHandler(c.item)) << c.item;
    }
    EXPECT_EQ(main->MenuItem(QStringLiteral("NLockScreen"))->shortcut(), QKeySequence(Qt::Key_F4));
    for (const char* hidden : {"NQryAnalyZer", "NCurNumZero", "N32"})
        EXPECT_FALSE(main->MenuItem(QString::fromLatin1(hidden))->isVisible()) << hidden;
}

// Every opener, as ADMIN with a unit: its window (or placeholder) with the row's class and key,
// a modal window for variant C, its launcher for variant D.
TEST_F(MainWinTest, EveryOpenerCreatesItsWindow)
{
    chooseUnit();
    int windows = 0;
    for (const Command& c : menu::mainMenuCommands()) {
        if (c.variant == Variant::Submenu || c.variant == Variant::Separator)
            continue;
        modals.clear();
        calls.clear();
        msgs.clear();
        TMVarsForms::OpenForms.clear();
        run(c.item);
        switch (c.variant) {
        case Variant::A:
        case Variant::B: {
            QWidget* w = main->FindOpenForm(c.key);
            ASSERT_NE(w, nullptr) << c.item;
            EXPECT_EQ(w->property("formClass").toString(), c.formClass) << c.item;
            EXPECT_EQ(w->property("openKey").toString(), c.key) << c.item;
            EXPECT_EQ(TMVarsForms::OpenForms, QStringList{c.key}) << c.item;
            // The unit information commands open on the current unit (modify, not new) and take
            // the caption of the unit submenu.
            const bool unitInfo = c.item == QLatin1String("NAA") || c.item == QLatin1String("NA1");
            EXPECT_EQ(w->windowTitle(), unitInfo ? QStringLiteral("单位信息")
                                        : c.title.isEmpty() ? c.caption.trimmed() : c.title) << c.item;
            if (auto* p = qobject_cast<TPlaceholderForm*>(w))
                EXPECT_EQ(p->newPressed(), c.pressesNew() ? 1 : 0) << c.item;
            if (!c.inKind.isNull())
                EXPECT_EQ(DBVar->InKind, c.inKind) << c.item;
            if (!c.outKind.isNull())
                EXPECT_EQ(DBVar->OutKind, c.outKind) << c.item;
            ++windows;
            closeAll();
            EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty()) << c.item;
            break;
        }
        case Variant::C:
            if (c.special && c.item != QLatin1String("NPosOut") && c.item != QLatin1String("NChangeCasher"))
                break;
            ASSERT_EQ(modals.size(), 1) << c.item;
            EXPECT_EQ(modals[0].formClass, c.formClass) << c.item;
            EXPECT_TRUE(modals[0].window.isNull()) << c.item;
            EXPECT_TRUE(children().isEmpty()) << c.item;
            break;
        case Variant::D:
            if (!c.special)
                EXPECT_EQ(calls.value(0).section(QLatin1Char('('), 0, 0), c.launchName) << c.item;
            break;
        default:
            break;
        }
    }
    EXPECT_GT(windows, 45);
}

// ---- menu set-up --------------------------------------------------------------------------------

namespace {

TSysPara basePara()
{
    TSysPara p;
    p.ComDivMode = QStringLiteral("M");
    p.EditionNo = '0';
    p.GoodsTitle = QStringLiteral("商品");
    p.SoftSkinStyle = QStringLiteral("0");
    return p;
}

} // namespace

TEST(MenuSetup, ItemsFollowEditionParametersAndOperator)
{
    struct Case {
        const char* what;
        std::function<void(TSysPara&)> change;
        bool admin;
        QStringList shown;
        QStringList hidden;
    };
    // The edition as the program's file name selects it.
    const auto edition = [](const char* exe) {
        return [exe](TSysPara& p) { p.EditionNo = syspara::editionOf(QString::fromLatin1(exe)).no; };
    };
    const auto L = [](std::initializer_list<const char*> items) {
        QStringList l;
        for (const char* i : items)
            l << QString::fromLatin1(i);
        return l;
    };
    const QList<Case> cases = {
        {"branch shops, ADMIN", [](TSysPara&) {}, true,
         L({"NAA0", "eCurComUnit_ID", "NPower", "NOperator", "NGroup", "NClearDB", "NRestore", "NDBStruct", "N3",
            "NOprDiv", "NOutSYS", "NInSys", "NEB", "NEF", "NEG", "NEH", "NEA", "NEE", "NCK", "NClient",
            "NChangeCasher", "NPosOut", "NWarnClientEnd", "NClientScoreQry", "NCC", "N17"}),
         L({"NAA", "NX5", "NX6", "NX7", "NX8", "NQryRemoteLog", "NGSP", "NDoorRec", "NVY", "NVU",
            "NCarCareWarn", "NSaleInvoice", "NValidDateWarn", "NVD", "NP", "NVL", "NVM", "NVP", "N25",
            "NMateFlow", "NSGspWarn", "NCGspWarn"})},
        {"branch shops, other operator", [](TSysPara&) {}, false,
         L({"NInSys", "NEB", "NEA"}),
         L({"NPower", "NOperator", "NGroup", "NClearDB", "NRestore", "NDBStruct", "N3", "NOprDiv", "NOutSYS"})},
        {"remote warehouse", [](TSysPara& p) { p.ComDivMode = QStringLiteral("K"); }, true,
         L({"NAA", "NX5", "NX6", "NX7", "NX8", "NQryRemoteLog"}),
         L({"NAA0", "lCurComUnit_ID", "eCurComUnit_ID", "NOutSYS", "NInSys", "NEB", "NEF", "NEG", "NEH", "NEA"})},
        {"switches on",
         [](TSysPara& p) {
             for (QString* s : {&p.SaleInvoiceNum, &p.ViewValid_Date, &p.ViewHold, &p.ViewPact, &p.ViewReceipt,
                                &p.ViewSeller, &p.ViewMateFlow, &p.HideStuff, &p.HideClient, &p.HideScore,
                                &p.HideCharge})
                 *s = QStringLiteral("Y");
         },
         false, L({"NSaleInvoice", "NValidDateWarn", "NVD", "NP", "NVL", "NVM", "NVP", "N25", "NMateFlow"}),
         L({"NEE", "N6", "NCK", "NClient", "NClientScoreQry", "NWarnClientEnd", "NChangeCasher", "NPosOut"})},
        {"velmora", edition("velmora"), false, L({}),
         L({"NFix", "NVY", "NVU", "NCarCareWarn", "NGSP", "NDoorRec"})},
        {"pradomi (clinic)", edition("pradomi"), false, L({"NGSP", "NDoorRec", "NRecRecipe"}),
         L({"NFix", "NVY"})},
        {"keltrix (repair)", edition("keltrix"), false, L({"NFix", "NVY", "NVU", "NCarCareWarn"}),
         L({"NGSP", "NDoorRec", "NSGspWarn", "NCGspWarn"})},
        {"zomaru (parts)", edition("zomaru"), false, L({}), L({"NFix", "NVY", "NGSP"})},
        {"sorvane (GSP)", edition("sorvane"), false, L({"NGSP", "NDoorRec", "NPreBook"}),
         L({"NFix", "NRecRecipe", "N45", "NRecModal", "NRecipe"})},
    };
    for (const Case& c : cases) {
        TSysPara p = basePara();
        c.change(p);
        const menu::MenuSetup m = menu::menuSetupFor(p, c.admin);
        for (const QString& item : c.shown)
            EXPECT_TRUE(m.isVisible(item, false)) << c.what << ": " << item;
        for (const QString& item : c.hidden)
            EXPECT_FALSE(m.isVisible(item, true)) << c.what << ": " << item;
    }
    // GSP warnings are left alone on the GSP editions.
    TSysPara gsp = basePara();
    gsp.EditionNo = '5';
    EXPECT_TRUE(menu::menuSetupFor(gsp, false).isVisible(QStringLiteral("NSGspWarn"), true));
    EXPECT_FALSE(menu::menuSetupFor(gsp, false).isVisible(QStringLiteral("NSGspWarn"), false));
}

TEST(MenuSetup, ChecksCaptionsAndHandOverButton)
{
    TSysPara p = basePara();
    p.GoodsTitle = QStringLiteral("药品");
    p.SoftSkinStyle = QStringLiteral("1");
    p.HideCharge = QStringLiteral("Y");
    const menu::MenuSetup m = menu::menuSetupFor(p, false);
    EXPECT_FALSE(m.checked.value(QStringLiteral("NXPStyle")));
    EXPECT_TRUE(m.checked.value(QStringLiteral("NWindowsStyle")));
    EXPECT_EQ(m.captions.value(QStringLiteral("NCF")), QStringLiteral("药品查询"));
    EXPECT_EQ(m.captions.value(QStringLiteral("NUnSalableWarn")), QStringLiteral("滞销药品预警"));
    EXPECT_EQ(m.captions.value(QStringLiteral("NMateBad")), QStringLiteral("药品报损"));
    EXPECT_FALSE(m.changeCasherButton);
    EXPECT_EQ(m.panel3Width, 156);
    EXPECT_EQ(menu::menuSetupFor(basePara(), false).panel3Width, 186);
}

// The set-up as the shell receives it, with no main window: items by name (the unit box and the
// hand-over button among them), check marks, captions and the button panel's width; 客户查询
// follows 客户档案 as the shell shows it.
TEST(MenuSetup, SetupMainMenuReachesTheShell)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    SysPara = basePara();
    SysPara.ComDivMode = QStringLiteral("K");
    SysPara.HideCharge = QStringLiteral("Y");
    SysPara.GoodsTitle = QStringLiteral("药品");
    SysPara.SoftSkinStyle = QStringLiteral("1");
    CurOperator = TsOperator();
    CurOperator.Operator_ID = QStringLiteral("CLERK");
    RecordingShell shown;
    shown.visible.insert(QStringLiteral("NBA"), false);
    DBVar->SetupMainMenu();

    const struct {
        const char* item;
        bool visible;
    } items[] = {{"NPower", false}, {"NAA", true},          {"NAA0", false},           {"lCurComUnit_ID", false},
                 {"eCurComUnit_ID", false}, {"NChangeCasher", false}, {"btnChangeCasher", false},
                 {"N17", false}, {"NCC", false}, {"NX6", true}};
    for (const auto& c : items) {
        ASSERT_TRUE(shown.visible.contains(QString::fromLatin1(c.item))) << c.item;
        EXPECT_EQ(shown.visible.value(QString::fromLatin1(c.item)), c.visible) << c.item;
    }
    EXPECT_FALSE(shown.checked.value(QStringLiteral("NXPStyle"), true));
    EXPECT_TRUE(shown.checked.value(QStringLiteral("NWindowsStyle")));
    EXPECT_EQ(shown.captions.value(QStringLiteral("NMateBad")), QStringLiteral("药品报损"));
    EXPECT_EQ(shown.buttonPanelWidth, 156);
    SysPara = TSysPara();
    CurOperator = TsOperator();
}

// On the real window: a parameter change shows at once, and a non-ADMIN never sees the
// administrator's items.
TEST_F(MainWinTest, SetupMainMenuAppliesToTheWindow)
{
    SysPara = basePara();
    setOperator(QStringLiteral("CLERK"));
    DBVar->SetupMainMenu();
    for (const char* item : {"NPower", "NClearDB", "NRestore", "NDBStruct"})
        EXPECT_FALSE(main->MenuItem(QString::fromLatin1(item))->isVisible()) << item;
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NEE"))->isVisible());
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NAA0"))->isVisible());
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NAA"))->isVisible());
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NXPStyle"))->isChecked());
    EXPECT_EQ(main->MenuItem(QStringLiteral("NMateBad"))->text(), QStringLiteral("商品报损"));
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NFix"))->isVisible());  // the repair menu

    SysPara.HideStuff = QStringLiteral("Y");
    SysPara.ComDivMode = QStringLiteral("K");
    DBVar->SetupMainMenu();
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NEE"))->isVisible());
    EXPECT_FALSE(main->MenuItem(QStringLiteral("NCK"))->isVisible());
    EXPECT_FALSE(main->eCurComUnit_ID->isVisibleTo(main.get()));
    EXPECT_FALSE(main->lCurComUnit_ID->isVisibleTo(main.get()));
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NAA"))->isVisible());
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NX6"))->isVisible());
    EXPECT_TRUE(calls.contains(QStringLiteral("TNavi_F.ApplyHideNavi(false)")));

    setOperator(QStringLiteral("ADMIN"));
    DBVar->SetupMainMenu();
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NPower"))->isVisible());
    EXPECT_TRUE(main->MenuItem(QStringLiteral("NDBStruct"))->isVisible());
}

// ---- nothing a user clicks is silent ----------------------------------------------------------

namespace {

// Every switch that shows an item on, so that each row shows in some edition.
TSysPara walkPara(const char* exe, bool remoteWarehouse)
{
    TSysPara p = basePara();
    const syspara::Edition e = syspara::editionOf(QString::fromLatin1(exe));
    p.EditionNo = e.no;
    if (!e.goodsWord.isEmpty())
        p.GoodsTitle = e.goodsWord;
    p.ComDivMode = remoteWarehouse ? QStringLiteral("K") : QStringLiteral("M");
    p.PermitOut = QStringLiteral("Y");
    for (QString* s : {&p.SaleInvoiceNum, &p.ViewValid_Date, &p.ViewHold, &p.ViewPact, &p.ViewReceipt,
                       &p.ViewSeller, &p.ViewMateFlow})
        *s = QStringLiteral("Y");
    return p;
}

} // namespace

class CommandWalkTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        // The program as the core alone builds it: the routines of later modules are missing.
        putBackHooks();
        chooseUnit();
    }

    // The item and every menu above it are visible.
    bool shown(const QString& item) const
    {
        for (QString i = item; !i.isEmpty();) {
            const QAction* a = main->MenuItem(i);
            if (!a || !a->isVisible())
                return false;
            const Command* c = menu::findCommand(i);
            i = c ? c->parent : QString();
        }
        return true;
    }

    // What the user sees: the main window, its child windows, modal windows and message boxes.
    QString screen() const
    {
        QStringList s{QString::number(modals.size()), QString::number(msgs.shown.size()),
                      main->isVisible() ? QStringLiteral("open") : QStringLiteral("closed")};
        for (QMdiSubWindow* sub : children())
            s << QStringLiteral("%1 %2 %3").arg(sub->widget() ? sub->widget()->objectName() : QString())
                     .arg(QStringLiteral("%1,%2,%3,%4").arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height()))
                     .arg(int(sub->windowState()));
        return s.join(QLatin1Char('|'));
    }

    void click(const QString& item)
    {
        main->MenuItem(item)->trigger();
        QApplication::processEvents();
    }
};

// Every command a user can reach in every edition opens a window, shows a message or changes the
// window arrangement; the window commands get two children to arrange, one of them minimised.
TEST_F(CommandWalkTest, EveryCommandOfEveryEditionShowsSomething)
{
    const QSet<QString> arrange = {QStringLiteral("NCascade"), QStringLiteral("NHori"), QStringLiteral("NVertical"),
                                   QStringLiteral("NIcons")};
    QSet<QString> walked;
    const char* editions[] = {"velmora", "pradomi", "zomaru", "sorvane", "keltrix",
                              "quintex", "nubrask", "ferlith", "wardelo"};
    bool remote = false;
    for (const char* edition : editions) {
        SysPara = walkPara(edition, remote);
        remote = !remote;
        // Each edition starts as the program does, with a new main window.
        main = std::make_unique<TMain_F>();
        main->show();
        DBVar->SetupMainMenu();
        main->StatusBar1DblClick();  // reveals the analyser
        for (const Command& c : menu::mainMenuCommands()) {
            if (c.variant == Variant::Submenu || c.variant == Variant::Separator || !shown(c.item))
                continue;
            closeAll();
            TMVarsForms::OpenForms.clear();
            if (arrange.contains(c.item)) {
                run(QStringLiteral("NBC"));
                run(QStringLiteral("NBK"));
                QMdiSubWindow* first = children().first();
                first->showNormal();
                first->setGeometry(40, 30, 300, 200);
                QMdiSubWindow* last = children().last();
                last->showMinimized();
                last->move(0, 0);
            }
            const QString before = screen();
            click(c.item);
            EXPECT_NE(screen(), before) << edition << ": " << c.item << " " << c.caption;
            walked.insert(c.item);
            if (!main->isVisible())
                main->show();
        }
    }
    closeAll();
    // Only the two hidden items that do nothing are never reached.
    for (const Command& c : menu::mainMenuCommands()) {
        if (c.variant == Variant::Submenu || c.variant == Variant::Separator)
            continue;
        const bool doesNothing = c.item == QLatin1String("NCurNumZero") || c.item == QLatin1String("N32");
        EXPECT_EQ(walked.contains(c.item), !doesNothing) << c.item;
    }
}

// The commands that used to do nothing: what each shows now.
TEST_F(CommandWalkTest, CommandsOfMissingModulesSaySoAndTheCoreOwnDialogsOpen)
{
    SysPara = walkPara("pradomi", false);
    DBVar->SetupMainMenu();
    const QString missing = QStringLiteral("：此窗口所属的模块尚未安装。");
    const struct {
        const char* item;
        QString message;
    } cases[] = {
        {"NAB", QStringLiteral("参数设置") + missing},
        {"NCF", QStringLiteral("药品查询") + missing},
        {"NCI", QStringLiteral("进货单据查询") + missing},
        {"NBak", QStringLiteral("数据库备份") + missing},
        {"NShortHelp", QStringLiteral("F5 　＝　保存\nF2 　＝　弹出代码选择框\nEsc　＝　取消\n")},
    };
    for (const auto& c : cases) {
        msgs.clear();
        click(QString::fromLatin1(c.item));
        ASSERT_EQ(msgs.shown.size(), 1) << c.item;
        EXPECT_EQ(msgs.last(), c.message) << c.item;
    }
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("快捷键帮助"));
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Help);
    // Printer set-up: the print dialog, with Qt's PDF printer where the system has none.
    msgs.clear();
    modals.clear();
    bool pdfWithoutPrinter = false;
    onModal = [&](QWidget* w) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(w))
            pdfWithoutPrinter = dialog->printer()->outputFormat() == QPrinter::PdfFormat;
    };
    click(QStringLiteral("NPrinterSetup"));
    onModal = nullptr;
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(modals.size(), 1);
    if (QPrinterInfo::availablePrinters().isEmpty())
        EXPECT_TRUE(pdfWithoutPrinter);
    // The tool button of the backup and the unit box's picker button answer as well.
    msgs.clear();
    main->sbBak->click();
    main->btnCurComUnit_ID->click();
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("数据库备份") + missing, QStringLiteral("单位信息") + missing}));

    // 关于: the about box, modal, titled with the program's title.
    const QString title = ::Setup.MainTitle;
    ::Setup.MainTitle = QStringLiteral("Lumaq诊所管理系统");
    modals.clear();
    click(QStringLiteral("NAbout"));
    ::Setup.MainTitle = title;
    ASSERT_EQ(modals.size(), 1);
    EXPECT_EQ(modals[0].title, QStringLiteral("Lumaq诊所管理系统"));
    EXPECT_TRUE(modals[0].window.isNull());  // freed when it closes
}

}  // namespace PRADOMI_TEST_FILE
