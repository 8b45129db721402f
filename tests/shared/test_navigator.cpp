// The navigator: the parameters and the edition on its labels and on the main menu, its size and
// place, the input-method choice; the first-use guide and its steps.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "core/hooks/admin.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "shared/tools/tnavi_f.h"
#include "support/hookstub.h"
#include "support/programfolder.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {
using namespace shared;
}

// Every row fills SysPara, CurOperator and the shell before TNavi_F is constructed, since the
// constructor is what turns those settings into labels, menu visibility and window geometry. The
// checks then read the finished navigator and what RecordingShell recorded.
TEST(Navigator, ParametersAndEditions)
{
    TempProgramFolder folder;
    ScratchServices services;
    // One row holds the settings and the expected result. hideClient, hideCharge and storeFix are
    // written as "Y" or "N"; the edition is a single character. The booleans after op name the
    // parts that should be visible, except clinic, which selects the other set of captions and
    // commands.
    struct Case {
        const char* name;
        char edition;
        const char* hideClient;
        const char* hideCharge;
        const char* storeFix;
        bool clinicMenu;  // NRecRecipe shown by the menu set-up
        const char* op;
        // expected
        bool client, pos, fixMenu, settle, fixPanel, clinic, guide;
    };
    // The two repair rows differ only in storeFix. With "N" the settlement items NV0, NV2 and
    // NPrize and the panel pFix stay hidden; with "Y" all of them appear. The plain row also has
    // "Y" but edition '1', so it gets neither, while the clinic row gets the panel without the
    // settlement items.
    const QList<Case> cases{
        {"plain", '1', "N", "N", "Y", false, "ADMIN", true, true, false, false, false, false, true},
        {"clients hidden", '1', "Y", "Y", "N", false, "W1", false, false, false, false, false, false, false},
        {"repair, one document", '4', "N", "N", "N", false, "W1", true, true, true, false, false, false, false},
        {"repair, settlement apart", '4', "N", "N", "Y", false, "W1", true, true, true, true, true, false, false},
        {"clinic", '1', "N", "N", "Y", true, "W1", true, true, false, false, true, true, false},
    };
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const Case& c : cases) {
        // A new shell for each row keeps menu states recorded for one row from satisfying the
        // checks of the next.
        RecordingShell shell;
        SysPara.EditionNo = c.edition;
        SysPara.HideClient = QString::fromLatin1(c.hideClient);
        SysPara.HideCharge = QString::fromLatin1(c.hideCharge);
        SysPara.Store_Fix = QString::fromLatin1(c.storeFix);
        SysPara.GoodsTitle = QStringLiteral("药品");
        CurOperator.Operator_ID = QString::fromLatin1(c.op);
        // This one is an input, not a result: the navigator takes the clinic layout from the menu
        // item being shown already, so it has to be set before construction.
        shell.visible[QStringLiteral("NRecRecipe")] = c.clinicMenu;
        TNavi_F navi;
        EXPECT_EQ(!navi.lClient->isHidden(), c.client) << c.name;
        EXPECT_EQ(shell.visible.value(QStringLiteral("NBJ")), c.client) << c.name;
        // With clients hidden, lStat moves into the gap, 18 pixels below the top of lClient;
        // otherwise it shares the row of lIn.
        EXPECT_EQ(navi.lStat->y(), c.client ? navi.lIn->y() : navi.lClient->y() + 18) << c.name;
        EXPECT_EQ(!navi.lPosOut->isHidden(), c.pos) << c.name;
        EXPECT_EQ(!navi.lSysIni->isHidden(), c.guide) << c.name;
        EXPECT_EQ(navi.lMateInfor->text(), QStringLiteral("药品字典"));
        EXPECT_EQ(shell.visible.value(QStringLiteral("NFix")), c.fixMenu) << c.name;
        for (const char* item : {"NV0", "NV2", "NPrize"})
            EXPECT_EQ(shell.visible.value(QString::fromLatin1(item)), c.settle) << c.name << item;
        EXPECT_EQ(!navi.pFix->isHidden(), c.fixPanel) << c.name;
        EXPECT_EQ(navi.Label3->text(), c.clinic ? QStringLiteral("病历处方") : QStringLiteral("报 修 单")) << c.name;
        EXPECT_EQ(navi.Label7->text(), c.clinic ? QStringLiteral("药品销售") : QStringLiteral("领料出库")) << c.name;
        EXPECT_EQ(navi.Label4->isHidden(), c.clinic) << c.name;
        // The first command of the panel: the case record in the clinic, else the repair order.
        emit navi.Label3->clicked();
        // Reads the latest triggered item. If the click triggered nothing, value(-1) gives an
        // empty string and the check fails without an out-of-range access.
        EXPECT_EQ(shell.triggered.value(shell.triggered.size() - 1), c.clinic ? QStringLiteral("NRecRecipe") : QStringLiteral("NBX"))
            << c.name;
        // The full window is 635 wide. Hiding pFix takes exactly its width away, and the centring
        // below has to use the reduced figure.
        const int width = c.fixPanel ? 635 : 635 - navi.pFix->width();
        EXPECT_EQ(navi.width(), width) << c.name;
        EXPECT_EQ(navi.height(), 331) << c.name;
        // Centred horizontally: on a screen 1920 wide the full window gives 960 - 317.5 = 642.5,
        // rounded to 643.
        EXPECT_EQ(navi.x(), qRound(screen.width() / 2.0 - width / 2.0)) << c.name;
        // Dividing by 1.3 instead of 2 puts the window above the middle: at a height of 1080 it is
        // 540 - 254.6, so 285. A screen 800 wide uses the fixed top of 50 instead.
        EXPECT_EQ(navi.y(), screen.width() == 800 ? 50 : qRound(screen.height() / 2.0 - 331 / 1.3)) << c.name;
    }
    // The outlet edition calls sales-out plain "出库", on the label and on the menu.
    RecordingShell shell;
    // Only the edition changes here; the other parameters keep the values of the last row.
    SysPara.EditionNo = '8';
    TNavi_F navi;
    EXPECT_EQ(navi.lOut->text(), QStringLiteral("出    库"));
    EXPECT_EQ(shell.captions.value(QStringLiteral("NBD")), QStringLiteral("出    库"));
}

TEST(Navigator, InputMethodIsAConfiguredChoice)
{
    TempProgramFolder folder;
    ScratchServices services;
    // The space before the third name is deliberate: the name is later selected without it, so the
    // entries must be trimmed when the list is split.
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("ImeNames"), QStringLiteral("拼音,五笔, 郑码"));
    CurOperator.ImeName = QStringLiteral("五笔");
    {
        TNavi_F navi;
        EXPECT_EQ(navi.eImeName->count(), 3);
        EXPECT_EQ(navi.eImeName->currentText(), QStringLiteral("五笔"));
        // Choosing an entry must reach CurOperator at once, with no confirming step, because
        // saving reads the choice from there.
        navi.eImeName->setCurrentText(QStringLiteral("郑码"));
        EXPECT_EQ(CurOperator.ImeName, QStringLiteral("郑码"));
    }
    // Stored at exit and read at the next start.
    TDBVarSetup::SaveLocalSetup();
    // Emptied first, so that the name found after loading can only have come from the stored
    // setup.
    CurOperator.ImeName.clear();
    TDBVarSetup::LoadLocalSetup();
    EXPECT_EQ(CurOperator.ImeName, QStringLiteral("郑码"));
    // A name that is no longer offered falls back to the first one.
    CurOperator.ImeName = QStringLiteral("已卸载");
    // The fallback happens during construction and is written back to CurOperator, not just
    // displayed.
    TNavi_F navi;
    EXPECT_EQ(CurOperator.ImeName, QStringLiteral("拼音"));
}

TEST(Navigator, GuideForAdminOnlyAndItsSteps)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    auto main = std::make_unique<TMain_F>();
    // Each step's menu item only records that it ran.
    QStringList ran;
    for (const char* item : {"NAA", "NOperator", "NAC", "NED", "NBak"}) {
        QAction* a = main->MenuItem(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        // Drops all receivers of the signal, so that a click on a step does not also open the real
        // window behind the menu item.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        QObject::connect(a, &QAction::triggered, [&ran, item] { ran << QString::fromLatin1(item); });
    }
    QStringList cleared;
    // Clearing the data and editing the parameters go through hooks, not menu items, so they are
    // stubbed separately. Caption and mode are joined into one string for a single comparison.
    HookStub clear(hooks::admin::OpenClearDB, [&](const QString& caption, QChar mode) { cleared << caption + mode; });
    int params = 0;
    HookStub paras(hooks::admin::EditSysParams, [&] { ++params; });

    CurOperator.Operator_ID = QStringLiteral("W1");
    TNavi_F navi;
    navi.lSysIniClick();
    EXPECT_EQ(msgs.texts(), QStringList{"对不起，只有以超级管理员登录才能使用此功能！"});
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("SysIni_F")), nullptr);

    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    // One foreign name in the list of open forms is enough to block the guide, even for ADMIN.
    TMVarsForms::OpenForms << QStringLiteral("InMemo_F");
    msgs.clear();
    navi.lSysIniClick();
    EXPECT_EQ(msgs.texts(), QStringList{"请先关闭其它所有子窗体，然后再执行此功能！"});
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("SysIni_F")), nullptr);

    TMVarsForms::OpenForms.clear();
    msgs.clear();
    SysPara.GoodsTitle = QStringLiteral("商品");
    navi.lSysIniClick();
    auto* guide = qobject_cast<TSysIni_F*>(main->FindOpenForm(QStringLiteral("SysIni_F")));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->lMateInfor->text(), QStringLiteral("⑤.初始化商品字典（可选）"));
    navi.lSysIniClick();  // the open guide comes forward: the guide itself is no other window
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("SysIni_F")), 1);

    // Seven clicks must give five menu actions in this order, one clear call and one parameter
    // call.
    for (TNaviLabel* step : {guide->lClearDB, guide->lComInfor, guide->lPara, guide->lPower, guide->lMateInfor,
                             guide->lQiChu, guide->lBakDB})
        QTest::mouseClick(step, Qt::LeftButton);
    EXPECT_EQ(cleared, QStringList{"数据清理(清库)I"});
    EXPECT_EQ(params, 1);
    EXPECT_EQ(ran, QStringList({"NAA", "NOperator", "NAC", "NED", "NBak"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    QTest::mouseClick(guide->btnExit, Qt::LeftButton);
    // No event loop runs here, so deletions queued by closing the guide are carried out by hand
    // before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("SysIni_F")));
}

TEST(Navigator, CreatedOnceAsAChildOrHidden)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    auto main = std::make_unique<TMain_F>();
    main->show();
    SysPara.HideNavi = QStringLiteral("N");
    hooks::shared::CreateNavigator(main.get());
    TNavi_F* navi = Navigator();
    ASSERT_NE(navi, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(navi->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The sub-window is parked far outside the visible area.
    EXPECT_EQ(sub->pos(), QPoint(-2000, -2000));
    hooks::shared::CreateNavigator(main.get());
    EXPECT_EQ(Navigator(), navi);
    // Hiding takes the navigator out of its sub-window but keeps the object alive, so the same
    // pointer can be put back afterwards.
    hooks::shared::ApplyHideNavi(true);
    EXPECT_EQ(navi->parentWidget(), nullptr);
    EXPECT_FALSE(navi->isVisible());
    hooks::shared::ApplyHideNavi(false);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(navi->parentWidget()), nullptr);
    main.reset();
    // The navigator goes with the main window, and the accessor must then return null, not a stale
    // pointer.
    EXPECT_EQ(Navigator(), nullptr);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

} // namespace PRADOMI_TEST_FILE
