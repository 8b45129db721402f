// The query-window launchers that shared declares for the modules not built yet, on placeholder
// members of the query base, offscreen on the full schema: each launcher's key, right, caption,
// grids, column rules, restore and own adjustments; the query-mode launcher. The rows the built
// libraries declare are run in tests/program (test_librarylaunchers.cpp).
#include "querylaunch_fixture.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"

namespace PRADOMI_TEST_FILE {

using Open = std::function<void(QWidget*)>;

const QHash<QString, Open>& openers()
{
#define SHARED_TEST_OPENER(name) {QStringLiteral(#name), [](QWidget* c) { shared::name(c); }},
    static const QHash<QString, Open> all{
        SHARED_QUERY_LAUNCHERS(SHARED_TEST_OPENER)
        {QStringLiteral("OpenSupplierGetRpt"), [](QWidget*) { shared::OpenSupplierGetRpt(QStringLiteral("供应商应付报表")); }},
        {QStringLiteral("OpenSupplierRpt"), [](QWidget*) { shared::OpenSupplierRpt(QStringLiteral("供应商对账报表")); }},
        {QStringLiteral("OpenClientVisitWarn"), [](QWidget* c) { shared::OpenClientVisitWarn(false, c); }},
    };
#undef SHARED_TEST_OPENER
    return all;
}

using Row = KeyedLaunchRow;

// Every keyed launcher, as the menu or a business window calls it.
const QList<Row>& rows()
{
    static const QList<Row> all{
        {"OpenOutPriceQry", "TOutPriceQry_F", "OutPriceQry_F", "CY", "报价单查询", 2, true, false},
        {"OpenQrybSettle", "TQrybSettle_F", "QrybSettle_F", "CJ", "结算单据查询", 2, true, true},
        {"OpenSalePrizeQry", "TSalePrizeQry_F", "SalePrizeQry_F", "", "已发提成查询", 1, false, true},
        {"OpenHoldQry", "TaHoldQry_F", "aHoldQry_F", "VB", "预留单据查询", 2, true, false},
        {"OpenRecRecipeQry", "TRecRecipeQry_F", "RecRecipeQry_F", "XT", "病历处方单据查询", 4, true, false},
        {"OpenMateFlowQry", "TMateFlowQry_F", "MateFlowQry_F", "XJ", "商品流向查询", 1, true, false},
        {"OpenPactQry", "TaPactQry_F", "aPactQry_F", "VC", "合同查询", 2, true, false},
        {"OpenCarFixQry", "TCarFixQry_F", "CarFixQry_F", "CX", "报修单查询", 2, true, true},
        {"OpenCarMemoQry", "TCarMemoQry_F", "CarMemoQry_F", "CX", "报修单明细查询", 1, true, true},
        {"OpenQrybSettleMemo", "TQrybSettleMemo_F", "QrybSettleMemo_F", "CJ", "结算明细查询", 1, true, true},
        {"OpenQryFixPrize", "TQryFixPrize_F", "QryFixPrize_F", "VV", "提成明细查询", 1, false, true},
        {"OpenMediCareQry", "TMediCareQry_F", "MediCareQry_F", "CL", "药品养护查询", 1, false, true},
        {"OpenSupplierGetRpt", "TSupplierGetRpt_F", "SupplierGetRpt_F", "DE", "供应商应付报表", 1, false, true},
        {"OpenSupplierRpt", "TSupplierRpt_F", "SupplierRpt_F", "DD", "供应商对账报表", 1, false, true},
        {"OpenQryRemainNum", "TQryRemainNum_F", "QryRemainNum_F", "EH", "其他单位库存查询", 1, true, true},
        {"OpenCarPreQry", "TCarPreQry_F", "CarPreQry_F", "VZ", "车辆订购查询", 1, false, true},
        {"OpenSaleInvoiceQry", "TSaleInvoiceQry_F", "SaleInvoiceQry_F", "WR", "销售开票信息查询", 1, true, true},
        {"OpenSaleInvoiceStat", "TSaleInvoiceStat_F", "SaleInvoiceStat_F", "WS", "销售开票信息统计表", 1, true, true},
        {"OpenQryShouldGet", "TQryShouldGet_F", "QryShouldGet_F", "CH", "应收款查询", 2, true, true},
        {"OpenQryNeedPay", "TQryNeedPay_F", "QryNeedPay_F", "CG", "应付款查询", 2, true, true},
        {"OpenSupplyStat", "TSupplyStat_F", "SupplyStat_F", "CH", "客户欠款表", 2, true, true},
        {"OpenQryGoAmt", "TQryGoAmt_F", "QryGoAmt_F", "BE", "付款录入查询", 1, true, true},
        {"OpenQryCome", "TQryCome_F", "QryCome_F", "BF", "来款录入查询", 1, true, true},
        {"OpenQryComeSum", "TQryComeSum_F", "QryComeSum_F", "CH", "客户收款汇总表", 1, true, true},
        {"OpenQryClientSale", "TQryClientSale_F", "QryClientSale_F", "D7", "客户销售汇总表", 1, true, true},
        {"OpenQryClientCardMemo", "TQryClientCardMemo_F", "QryClientCardMemo_F", "D7", "客户消费明细表", 0, false, true},
        {"OpenCashFlow", "TCashFlow_F", "CashFlow_F", "WI", "现金流水查询", 1, true, true},
        {"OpenBizAmtQry", "TBizAmtQry_F", "BizAmtQry_F", "WJ", "营业额查询", 2, true, true},
        {"OpenRecipeQry", "TRecipeQry_F", "RecipeQry_F", "WT", "验方查询", 2, true, true},
        {"OpenQryUnSalable", "TQryUnSalable_F", "QryUnSalable_F", "WD", "滞销药品预警", 1, true, true},
        {"OpenClientVisitWarn", "TClientVisitWarn_F", "ClientVisitWarn_F", "WU", "客户回访预警", 1, true, true},
        {"OpenQryResortDays", "TQryResortDays_F", "QryResortDays_F", "BC", "库存滞留周期表", 1, true, true},
        {"OpenQryProfit", "TQryProfit_F", "QryProfit_F", "W5", "销售利润表", 5, true, true},
    };
    return all;
}


using QueryLaunchers = LauncherTest;

// Each keyed launcher: opened under its right as its class with its caption, layouts and column
// rules; a second call fronts it without the right (restored where the launcher says so); closed,
// its key goes; without the right nothing opens and only the rights message shows.
TEST_F(QueryLaunchers, EachLauncherOpensItsWindowOnce)
{
    SysPara.GoodsTitle = QStringLiteral("药品");
    for (const Row& r : rows())
        checkKeyedLauncher(r, openers().value(QString::fromLatin1(r.name)));
}

// The launchers' own adjustments.
TEST_F(QueryLaunchers, OwnAdjustments)
{
    auto shown = [](QWidget* w, const char* name) { return shared::ControlShown(w, QString::fromLatin1(name)); };
    shared::OpenQrybSettle();
    QWidget* settle = main->FindOpenForm(QStringLiteral("QrybSettle_F"));
    EXPECT_TRUE(shown(settle, "btnPrintBan"));
    EXPECT_TRUE(shown(settle, "NEditSettle"));

    for (const char* paper : {"OpenOutPriceQry", "OpenHoldQry", "OpenPactQry"}) {
        openers().value(QString::fromLatin1(paper))(nullptr);
        EXPECT_FALSE(shown(newest(), "btnNewOutPrice")) << paper;
    }

    // The repair-order queries lose their new button while a repair-order entry window is open.
    shared::OpenCarFixQry();
    EXPECT_TRUE(shown(main->FindOpenForm(QStringLiteral("CarFixQry_F")), "btnAdd"));
    closeWindow(main->FindOpenForm(QStringLiteral("CarFixQry_F")));
    {
        QWidget entry;
        entry.setProperty("formClass", QStringLiteral("TCarFix_F"));
        shared::OpenCarFixQry();
        shared::OpenCarMemoQry();
    }
    EXPECT_FALSE(shown(main->FindOpenForm(QStringLiteral("CarFixQry_F")), "btnAdd"));
    EXPECT_FALSE(shown(main->FindOpenForm(QStringLiteral("CarMemoQry_F")), "btnAdd"));

    // The unsalable warning queries before its layout; the follow-up warning after its column rules.
    shared::OpenQryUnSalable();
    EXPECT_EQ(calls(main->FindOpenForm(QStringLiteral("QryUnSalable_F"))).mid(0, 2),
              QStringList({"btnOK", "query:滞销" + SysPara.GoodsTitle + "预警"}));
    EXPECT_LT(calls(main->FindOpenForm(QStringLiteral("QryUnSalable_F"))).indexOf(QStringLiteral("btnOK")),
              calls(main->FindOpenForm(QStringLiteral("QryUnSalable_F"))).indexOf(QStringLiteral("layout:dxDBGrid1")));
    shared::OpenClientVisitWarn(true);
    const QStringList visit = calls(main->FindOpenForm(QStringLiteral("ClientVisitWarn_F")));
    EXPECT_EQ(visit.indexOf(QStringLiteral("btnOK")), visit.indexOf(QStringLiteral("ApplyColumnVisibility")) + 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// A launcher whose library is not linked has no row: it opens nothing and says the module is missing.
TEST_F(QueryLaunchers, ALauncherNoLibraryDeclaredOpensNothing)
{
    for (const shared::QueryLauncherRow& r : shared::QueryLaunchers())
        EXPECT_NE(r.name, QStringLiteral("OpenInDentQry"));
    EXPECT_TRUE(shared::QueryLauncher(QStringLiteral("OpenInDentQry")).formClass.isEmpty());
    shared::OpenInDentQry();
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList({"采购订单查询：此功能所属的模块尚未安装。"}));
}

// The clinic's prescription query opens in query mode.
TEST_F(QueryLaunchers, RecipeRecordQueryOpensInQueryMode)
{
    shared::QueryLaunch l = shared::QueryLauncher(QStringLiteral("OpenRecRecipeQry"));
    const auto own = l.extras;
    int conditionWidth = -1;
    l.extras = [&](QWidget* w, shared::LaunchStage s) {
        own(w, s);
        if (s == shared::LaunchStage::Looked) {
            const int fee = w->findChild<QWidget*>(QStringLiteral("pFee"))->width();
            conditionWidth = int(std::nearbyint((w->width() - fee) / 2.0 - 10));
        }
    };
    QWidget* w = shared::OpenQueryForm(l);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->property("OpenMode").toString(), QStringLiteral("Q"));
    EXPECT_EQ(w->property("NameFilterOn"), QVariant(false));
    auto* qry = w->findChild<QWidget*>(QStringLiteral("pQry"));
    EXPECT_EQ(qry->height(), 121);
    EXPECT_FALSE(qry->isHidden());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("pClientSel"))->isHidden());
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pCn"))->minimumWidth(), conditionWidth);
}

} // namespace PRADOMI_TEST_FILE
