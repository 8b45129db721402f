// Typed hooks into subsystem libraries: a missing routine says so, a registered one gets its real
// arguments and gives its result back, and the core leaves none of them set.
#include <gtest/gtest.h>

#include <QSet>

#include "core/hooks/admin.h"
#include "core/hooks/inventory.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tsyspara.h"
#include "support/hookstub.h"
#include "support/schemadatabase.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

TEST(Hooks, AMissingRoutineTellsTheUser)
{
    ScriptedMessages msgs;
    hooks::inventory::ShowLatestStock(QStringLiteral("M1"), QStringLiteral("阿莫西林"));
    // A routine with a result gives the empty one.
    EXPECT_TRUE(hooks::shared::PickComUnit().isEmpty());
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("最新库存：此功能所属的模块尚未安装。"),
                                         QStringLiteral("单位信息：此功能所属的模块尚未安装。")}));
    EXPECT_EQ(msgs.shown.value(0).kind, MsgKind::Info);
}

TEST(Hooks, SilentHooksSayNothingWhenAbsent)
{
    ScriptedMessages msgs;
    hooks::shared::ApplyHideNavi(true);
    hooks::shared::CreateNavigator(nullptr);
    EXPECT_FALSE(hooks::admin::FormCloseQuery(nullptr));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST(Hooks, ARegisteredRoutineGetsItsArgumentsAndGivesItsResult)
{
    ScriptedMessages msgs;
    QStringList got;
    QChar gotMode;
    {
        HookStub report(hooks::reports::PrintExpiryWarning,
                        [&](const QString& store, const QString& storeName, QChar mode, const QString& limit,
                            const QString& filter, const QVariantList& values, const QString& date, const QString& maker) {
                            got = {store, storeName, limit, filter, values.value(0).toString(), date, maker};
                            gotMode = mode;
                        });
        HookStub picker(hooks::shared::PickOperator, [](const QString& typed) {
            return QStringList{typed.toUpper(), QStringLiteral("张三")};
        });
        EXPECT_TRUE(hooks::reports::PrintExpiryWarning.isSet());
        hooks::reports::PrintExpiryWarning(QStringLiteral("01"), QStringLiteral("一号库"), QLatin1Char('Y'),
                                           QStringLiteral("2024-08-06"), QStringLiteral(" and a.ComUnit_ID=? "),
                                           {QStringLiteral("U1")}, QStringLiteral("2024-05-06"), QStringLiteral("ADMIN"));
        EXPECT_EQ(hooks::shared::PickOperator(QStringLiteral("op1")),
                  (QStringList{QStringLiteral("OP1"), QStringLiteral("张三")}));
    }
    EXPECT_EQ(got, (QStringList{"01", "一号库", "2024-08-06", " and a.ComUnit_ID=? ", "U1", "2024-05-06", "ADMIN"}));
    EXPECT_EQ(gotMode, QLatin1Char('Y'));
    EXPECT_TRUE(msgs.shown.isEmpty());
    // The stub is gone with its scope.
    EXPECT_FALSE(hooks::reports::PrintExpiryWarning.isSet());
    EXPECT_FALSE(hooks::shared::PickOperator.isSet());
}

TEST(Hooks, RecordingWritesTheCallAsText)
{
    QStringList calls;
    const auto putBack = hooks::reports::PrintStockWarning.record(&calls);
    const auto putBackMain = hooks::admin::NBakClick.record(&calls);
    hooks::reports::PrintStockWarning(QString(), QStringLiteral("ADMIN"), QLatin1Char('N'), QStringLiteral(" f "), {},
                                      QStringLiteral("2024-05-06"));
    hooks::admin::NBakClick(nullptr);  // the window is left out
    putBack();
    putBackMain();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("TZlVar.PrintStockWarning(,ADMIN,N, f ,,2024-05-06)"),
                                  QStringLiteral("TMain_F.NBakClick")}));
    EXPECT_FALSE(hooks::reports::PrintStockWarning.isSet());
}

// The registry knows every hook of every library header, by a unique name, and the core fills none.
TEST(Hooks, RegistryListsEveryHook)
{
    const QList<HookBase*> all = HookBase::all();
    QSet<QString> names;
    for (const HookBase* h : all) {
        EXPECT_FALSE(names.contains(h->name())) << qPrintable(h->name());
        names.insert(h->name());
        EXPECT_FALSE(h->caption().isEmpty()) << qPrintable(h->name());
        EXPECT_FALSE(h->isSet()) << qPrintable(h->name());
    }
    for (const HookBase* h : std::initializer_list<const HookBase*>{
             &hooks::shared::PickComUnit, &hooks::shared::DBGridToExcel, &hooks::admin::FormCloseQuery,
             &hooks::admin::ShowServerLink, &hooks::inventory::ShowLatestStock, &hooks::reports::ShowDailySalesReport})
        EXPECT_TRUE(all.contains(h)) << qPrintable(h->name());
    EXPECT_EQ(HookBase::find(QStringLiteral("TDBVar.ReopenInMemo"))->caption(), QStringLiteral("进货单"));
    EXPECT_EQ(HookBase::find(QStringLiteral("TDBVar.NoSuchRoutine")), nullptr);
}

// The first login runs the stock and expiry reports only when their switches are on, so a program
// without the reports module says nothing at each login unless they are.
TEST(Hooks, LoginWarningsOfAMissingModuleFollowTheirSwitches)
{
    ScriptedMessages msgs;
    ScratchServices services;
    SysPara = TSysPara();
    Tlog_F::RunStartupWarnings();
    const QStringList switchedOff = msgs.texts();
    msgs.clear();
    SysPara.AutoWarn = QStringLiteral("Y");
    Tlog_F::RunStartupWarnings();
    EXPECT_TRUE(switchedOff.isEmpty()) << qPrintable(switchedOff.join(QLatin1Char('\n')));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("库存预警：此功能所属的模块尚未安装。")});
}

// Without the admin module there is no shut-down prompt: the main window closes at once.
TEST(Hooks, MainWindowClosesWithoutTheShutDownPrompt)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    {
        TMain_F main;
        main.show();
        EXPECT_TRUE(main.close());
        EXPECT_FALSE(main.isVisible());
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    // With it, its answer decides.
    TMain_F main;
    TMain_F* asked = nullptr;
    bool allow = false;
    HookStub prompt(hooks::admin::FormCloseQuery, [&](TMain_F* m) {
        asked = m;
        return allow;
    });
    main.show();
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(asked, &main);
    allow = true;
    EXPECT_TRUE(main.close());
}

} // namespace PRADOMI_TEST_FILE
