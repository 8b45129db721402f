// The main menu as data: every row of the command table against the built menu and its opener,
// and the menu set-up by edition, parameters and operator.
#include "mainwin_fixture.h"

#include <QMenu>
#include <QSet>

#include "core/menu/commandtable.h"
#include "core/menu/formsteps.h"
#include "core/menu/menusetup.h"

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
            EXPECT_TRUE(pending::stubNames().contains(c.launchName)) << c.launchName;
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

// Every step of every row finds its control or field on the placeholder of its window.
TEST(MenuTable, EveryStepAppliesToItsWindow)
{
    for (const Command& c : menu::mainMenuCommands()) {
        if (c.formClass.isEmpty())
            continue;
        TPlaceholderForm form(c.formClass, c.key);
        menu::prepareControls(&form, c);
        for (const menu::Step& s : c.steps)
            EXPECT_TRUE(menu::applyStep(&form, s, QStringLiteral("商品"))) << c.item << " " << s.target;
    }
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
        MVars->OpenForms.clear();
        run(c.item);
        switch (c.variant) {
        case Variant::A:
        case Variant::B: {
            QWidget* w = main->FindOpenForm(c.key);
            ASSERT_NE(w, nullptr) << c.item;
            EXPECT_EQ(w->property("formClass").toString(), c.formClass) << c.item;
            EXPECT_EQ(w->property("openKey").toString(), c.key) << c.item;
            EXPECT_EQ(MVars->OpenForms, QStringList{c.key}) << c.item;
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
            EXPECT_TRUE(MVars->OpenForms.isEmpty()) << c.item;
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
        {"clinic edition", [](TSysPara& p) { p.EditionNo = '1'; }, false, L({"NGSP", "NDoorRec", "NRecRecipe"}),
         L({"NVY"})},
        {"repair edition", [](TSysPara& p) { p.EditionNo = '4'; }, false, L({"NVY", "NVU", "NCarCareWarn"}),
         L({"NGSP", "NDoorRec", "NSGspWarn", "NCGspWarn"})},
        {"GSP edition", [](TSysPara& p) { p.EditionNo = '3'; }, false, L({"NGSP", "NDoorRec", "NPreBook"}),
         L({"NRecRecipe", "N45", "NRecModal", "NRecipe"})},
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
