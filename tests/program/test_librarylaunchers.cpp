// The launch rows that the purchasing, sales and master-data libraries declare, run through the
// shared opener with the query placeholders standing in for their windows (so that the layouts,
// column rules and the order of the steps show): each launcher's key, right, caption, grids, column
// rules, restore and own adjustments; the keyless and modal launchers.
#include "shared/querylaunch_fixture.h"

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <stdexcept>

#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/register.h"
#include "masterdata/register.h"
#include "purchasing/register.h"
#include "sales/register.h"
#include "support/librarystandins.h"

namespace PRADOMI_TEST_FILE {

using Open = std::function<void(QWidget*)>;

const QHash<QString, Open>& openers()
{
#define PROGRAM_TEST_OPENER(name) {QStringLiteral(#name), [](QWidget* c) { shared::name(c); }},
    static const QHash<QString, Open> all{SHARED_QUERY_LAUNCHERS(PROGRAM_TEST_OPENER)};
#undef PROGRAM_TEST_OPENER
    return all;
}

using Row = KeyedLaunchRow;

// Every keyed launcher of these libraries, as the menu or a business window calls it.
const QList<Row>& rows()
{
    static const QList<Row> all{
        {"OpenInDentQry", "TInDentQry_F", "InDentQry_F", "CM", "采购订单查询", 2, true, false},
        {"OpenInDentMemoQry", "TInDentMemoQry_F", "InDentMemoQry_F", "CM", "采购订单明细查询", 1, true, false},
        {"OpenReceiptQry", "TReceiptQry_F", "ReceiptQry_F", "VS", "供应商回执单查询", 2, true, false},
        {"OpenReceiptMemoQry", "TReceiptMemoQry_F", "ReceiptMemoQry_F", "VS", "回执单明细查询", 1, true, false},
        {"OpenQrycComUnit", "TQrycComUnit_F", "QrycComUnit_F", "CE", "单位信息查询", 1, false, true},
        {"OpenQryClient", "TQryClient_F", "QryClientQry_F", "CC", "客户查询", 1, true, true},
        {"OpenQrycSupplierCom", "TQrycSupplierCom_F", "QrycSupplierCom_F", "CD", "供应商查询", 1, true, true},
        {"OpenStuffQry", "TStuffQry_F", "StuffQry_F", "CK", "员工查询", 1, false, true},
        {"OpenBuyInvoiceQry", "TBuyInvoiceQry_F", "BuyInvoiceQry_F", "Y3", "采购开票信息查询", 1, true, true},
        {"OpenBuyInvoiceStat", "TBuyInvoiceStat_F", "BuyInvoiceStat_F", "Y4", "采购开票信息统计表", 1, true, true},
        {"OpenMaterialQuery", "TMaterialQuery_F", "MaterialQuery_F", "CF", "药品查询", 1, true, true},
        {"OpenChkQry", "TChkQry_F", "ChkQry_F", "CL", "库存盘点明细查询", 1, true, true},
        {"OpenChkBillQry", "TChkBillQry_F", "ChkBillQry_F", "CL", "库存盘点查询", 1, true, true},
    };
    return all;
}


// The libraries' own windows give way to the placeholders while a test runs.
class QueryLaunchers : public LauncherTest {
protected:
    void SetUp() override
    {
        ReplaceByStandIns(kClasses);
        LauncherTest::SetUp();
    }
    void TearDown() override
    {
        LauncherTest::TearDown();
        masterdata::registerMasterData();
        purchasing::registerPurchasing();
        sales::registerSales();
        inventory::registerInventory();
    }

    const QStringList kClasses{"TQryBillIn_F",    "TQryAuditor_F",      "TInDentQry_F",       "TInDentMemoQry_F",
                               "TReceiptQry_F",   "TReceiptMemoQry_F",  "TBuyInvoiceQry_F",   "TBuyInvoiceStat_F",
                               "TQryOutMemo_F",   "TQryBillOut_F",      "TQrycComUnit_F",     "TQryClient_F",
                               "TQrycSupplierCom_F", "TStuffQry_F",     "TMaterialQuery_F",
                               "TChkQry_F",       "TChkBillQry_F"};
};

// Each keyed launcher: opened under its right as its class with its caption, layouts and column
// rules; a second call fronts it without the right (restored where the launcher says so); closed,
// its key goes; without the right nothing opens and only the rights message shows.
TEST_F(QueryLaunchers, EachLauncherOpensItsWindowOnce)
{
    SysPara.GoodsTitle = QStringLiteral("药品");
    for (const Row& r : rows())
        checkKeyedLauncher(r, openers().value(QString::fromLatin1(r.name)));
}

// The receiving and outbound queries: no key, a window per call, the caption by the kind letter.
TEST_F(QueryLaunchers, KeylessLaunchersGiveAWindowPerCallCaptionedByKind)
{
    SysPara.GoodsTitle = QStringLiteral("商品");
    struct Case {
        const char* name;
        const char* formClass;
        char inKind;
        char outKind;
        QString caption;
    };
    const QString adjust = QStringLiteral("库存调整单(盘点时执行\"找平库存\"生成)查询");
    const QList<Case> cases{
        {"OpenQryBillIn", "TQryBillIn_F", 'Y', 'N', "采购退货单查询"},
        {"OpenQryBillIn", "TQryBillIn_F", 'I', 'N', "期初库存查询"},
        {"OpenQryBillIn", "TQryBillIn_F", 'A', 'N', "进货单据查询"},
        {"OpenQryBillIn", "TQryBillIn_F", 'T', 'N', adjust},
        {"OpenQryBillIn", "TQryBillIn_F", '3', 'N', "调拨入库单(库间调拨时自动生成)"},
        {"OpenQryBillIn", "TQryBillIn_F", 'N', 'N', "入库单查询"},
        {"OpenQryAuditor", "TQryAuditor_F", 'Y', 'N', "采购退货明细查询"},
        {"OpenQryAuditor", "TQryAuditor_F", 'T', 'N', "库存调整明细(盘点时执行\"找平库存\"生成)查询"},
        {"OpenQryAuditor", "TQryAuditor_F", 'N', 'N', "入库明细查询"},
        {"OpenQryOutMemo", "TQryOutMemo_F", 'N', 'B', "商品报损明细查询"},
        {"OpenQryOutMemo", "TQryOutMemo_F", 'N', 'D', "分店配货明细查询"},
        {"OpenQryOutMemo", "TQryOutMemo_F", 'N', 'N', "出库明细查询"},
        {"OpenQryBillOut", "TQryBillOut_F", 'N', 'A', "销货单据查询"},
        {"OpenQryBillOut", "TQryBillOut_F", 'N', 'B', "商品报损单查询"},
        {"OpenQryBillOut", "TQryBillOut_F", 'N', 'K', "库间调拨单查询"},
        {"OpenQryBillOut", "TQryBillOut_F", 'N', 'N', "出库单据查询"},
    };
    QStringList titles;
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.caption));
        TDBVarUnit::InKind = QLatin1Char(c.inKind);
        TDBVarUnit::OutKind = QLatin1Char(c.outKind);
        const int before = int(children().size());
        openers().value(QString::fromLatin1(c.name))(nullptr);
        ASSERT_EQ(children().size(), before + 1);
        EXPECT_EQ(newest()->objectName(), QString::fromLatin1(c.formClass));
        EXPECT_EQ(newest()->windowTitle(), c.caption);
        titles << newest()->windowTitle();
    }
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
    EXPECT_EQ(titles.mid(0, 2), QStringList({"采购退货单查询", "期初库存查询"}));

    // The menu's commands set the kind first; the report centre's day query has neither key nor right.
    closeAll();
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CI")});
    main->RunCommand(QStringLiteral("NCI"));
    ASSERT_EQ(children().size(), 1);
    EXPECT_EQ(newest()->windowTitle(), QStringLiteral("进货单据查询"));
    shared::OpenQryMoneyDay(QStringLiteral("资金日报"));
    shared::OpenQryMoneyDay(QStringLiteral("资金日报"));
    EXPECT_EQ(children().size(), 3);
    EXPECT_EQ(newest()->windowTitle(), QStringLiteral("资金日报"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The opener's steps on a placeholder member: the key before the right, the caller before the
// window, the size, the key last; a failure while the window is made keeps no key.
TEST_F(QueryLaunchers, CanonicalStepsInOrder)
{
    shared::QueryLaunch l = shared::QueryLauncher(QStringLiteral("OpenInDentQry"));
    const auto own = l.extras;
    QStringList seen;
    l.extras = [&](QWidget* w, shared::LaunchStage s) {
        own(w, s);
        if (s == shared::LaunchStage::Created)
            seen << QStringLiteral("created locked=%1 width=%2").arg(!main->updatesEnabled()).arg(frame(w)->width());
        if (s == shared::LaunchStage::Columns)
            seen << QStringLiteral("columns key=%1").arg(TMVarsForms::OpenForms.contains(l.key));
    };

    // A caller in normal state goes to the top left corner.
    QWidget caller;
    caller.move(40, 30);

    // Refused: the caller stays where it was, only the rights message.
    setOperator(QStringLiteral("CLERK01"), {});
    EXPECT_EQ(shared::OpenQueryForm(l, &caller), nullptr);
    EXPECT_EQ(caller.pos(), QPoint(40, 30));
    EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(seen.isEmpty());
    msgs.clear();

    setRights({QStringLiteral("CM")});
    QWidget* w = shared::OpenQueryForm(l, &caller);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(caller.pos(), QPoint(0, 0));
    EXPECT_EQ(seen, QStringList({"created locked=1 width=1022", "columns key=0"}));
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(l.key));
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btnNewInDent"))->isVisibleTo(w));

    // Open: fronted without a right check and without a step.
    setRights({});
    seen.clear();
    EXPECT_EQ(shared::OpenQueryForm(l, &caller), w);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty());
    closeWindow(w);

    // A maximised or minimised caller and the main window stay where they are.
    setRights({QStringLiteral("CM")});
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        caller.move(40, 30);
        caller.setWindowState(state);
        ASSERT_NE(shared::OpenQueryForm(l, &caller), nullptr);
        EXPECT_EQ(caller.pos(), QPoint(40, 30));
        closeWindow(main->FindOpenForm(l.key));
    }
    main->move(40, 30);
    ASSERT_NE(shared::OpenQueryForm(l, main.get()), nullptr);
    EXPECT_EQ(main->pos(), QPoint(40, 30));
    closeWindow(main->FindOpenForm(l.key));

    // An 800-pixel screen maximises.
    shared::SetLauncherScreenWidth(800);
    w = shared::OpenQueryForm(l);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frame(w)->isMaximized());
    closeWindow(w);

    // A failure while the window is set up: painting resumes, no key, no window; the next call opens.
    shared::QueryLaunch failing = l;
    failing.extras = [](QWidget*, shared::LaunchStage s) {
        if (s == shared::LaunchStage::Styled)
            throw std::runtime_error("no window");
    };
    const int before = int(children().size());
    EXPECT_EQ(shared::OpenQueryForm(failing), nullptr);
    FormDriver::flushDeletes();
    EXPECT_EQ(msgs.last(), QStringLiteral("no window"));
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(l.key));
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_EQ(children().size(), before);
    EXPECT_NE(shared::OpenQueryForm(l), nullptr);
}

// The launchers' own adjustments.
TEST_F(QueryLaunchers, OwnAdjustments)
{
    auto shown = [](QWidget* w, const char* name) { return shared::ControlShown(w, QString::fromLatin1(name)); };
    shared::OpenQryBillOut();
    QWidget* out = newest();
    for (const char* hidden : {"NEditSettle2", "NEditSettle", "NViewSettle"})
        EXPECT_FALSE(shown(out, hidden)) << hidden;
    for (const char* followsPrint : {"NOutView", "NOutModify", "BtnOutmemo"})
        EXPECT_EQ(shown(out, followsPrint), shown(out, "btnPrintOut")) << followsPrint;

    shared::OpenReceiptQry();
    EXPECT_FALSE(shown(newest(), "btnNewInDent"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The point-of-sale document query: modal, with the outbound query's settlement rules, no key.
TEST_F(QueryLaunchers, PosBillQueryIsModal)
{
    QString title;
    bool child = true;
    QStringList layouts;
    QPointer<QWidget> shownWindow;
    auto previous = FormRegistry::setModalRunner([&](QWidget* w) {
        shownWindow = w;
        title = w->windowTitle();
        child = frame(w) != nullptr;
        layouts = layoutsOf(w);
        EXPECT_FALSE(shared::ControlShown(w, QStringLiteral("NViewSettle")));
        EXPECT_TRUE(calls(w).contains(QStringLiteral("ApplyColumnVisibility")));
        return 1;
    });
    shared::ShowPosBillQry();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(title, QStringLiteral("Pos销售单据查询"));
    EXPECT_FALSE(child);
    EXPECT_EQ(layouts, gridNames(2));
    EXPECT_TRUE(shownWindow.isNull());
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
    EXPECT_TRUE(children().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
