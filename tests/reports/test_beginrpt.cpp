// The report centre as data: its tree over mode and switches, the filter layout over every report
// name, and its local settings with their defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/setup.h"
#include "core/tmvars_files.h"
#include "reports/rptfilterlayout.h"
#include "reports/rptsettings.h"
#include "reports/rpttree.h"
#include "support/programfolder.h"

namespace PRADOMI_TEST_FILE {

using namespace reports;

namespace {

// Keeps the order of the tree, so a comparison also checks the numbering and the place of each
// category.
QStringList categoryTexts(const QList<RptCategory>& tree)
{
    QStringList out;
    for (const RptCategory& c : tree)
        out << c.text;
    return out;
}

// Searches by the full text including the number, so "5.人员报表" is not found where the category is
// numbered 6.
QStringList reportsOf(const QList<RptCategory>& tree, const QString& category)
{
    for (const RptCategory& c : tree)
        if (c.text == category)
            return c.reports;
    // A text no report has: a missing category then shows up in the failure as such and is not
    // confused with a category that has no reports.
    return {"(no category)"};
}

} // namespace

// Each switch adds its reports in place; without customers the later categories are numbered on
// from 5; mode 'B' lists the fourteen GSP record kinds under the goods word.
TEST(ReportCentreTree, ByModeAndSwitches)
{
    // Left at its defaults; the expected names show that the goods word is then 商品.
    RptParams off;
    RptParams on;
    on.viewReceipt = on.viewValidDate = on.agentSale = on.viewSeller = on.viewHold = true;
    on.goodsWord = QStringLiteral("药品");
    on.sellerWord = QStringLiteral("营业员");
    RptParams noClient = off;
    // Differs from off in this one switch, so the moved numbers can come from nothing else: 人员报表
    // goes from 6 to 5 and 仓库报表 from 7 to 6.
    noClient.hideClient = true;
    // Copied from on, so it carries the goods word 药品, which the expected record names contain.
    RptParams gsp = on;
    gsp.mode = QLatin1Char('B');

    // categories is compared with the whole tree, but reports lists just the categories whose
    // content the case checks. "switches on", for example, leaves out the finance and customer
    // reports.
    struct Case {
        const char* name;
        RptParams params;
        QStringList categories;
        QList<std::pair<QString, QStringList>> reports;
    };
    // The first two cases show where the switched reports go. The stock category grows from 13 to
    // 14 with 有效期预警 in second place, and the sales category from 7 to 9 with the two commission
    // reports ahead of 销售利润表. The words change the names too: 滞销商品预警 becomes 滞销药品预警.
    const QList<Case> cases = {
        {"switches off", off,
         {"1.采购报表", "2.库存报表", "3.销售报表", "4.财务报表", "5.客户报表", "6.人员报表", "7.仓库报表"},
         {{"1.采购报表", {"入库明细表", "采购退货清单"}},
          {"2.库存报表",
           {"库存预警", "入库日期预警", "库存滞留周期表", "滞销商品预警", "库存一览表", "库存数量表", "库存成本一览表",
            "进销存一览表", "库存历史表", "月份库存表", "库存余额明细表", "进销存明细台帐", "库存预售表"}},
          {"3.销售报表",
           {"商品销售排行榜", "销售业绩表", "销售明细表", "销售情况汇总表", "销售情况月份汇总表", "销售退货清单", "销售利润表"}},
          {"4.财务报表", {"现金收支日报", "月份收支汇总表", "客户欠款表", "客户收款汇总表", "收款提示表", "付款提示表"}},
          {"5.客户报表",
           {"客户购物排行榜", "客户购物汇总表", "客户购物明细表", "客户购物数量表", "客户销售汇总表", "客户消费明细表"}},
          {"6.人员报表", {"登录人员销售日报", "登录人员销售统计表"}},
          {"7.仓库报表", {"仓库采购订单数量表", "仓库入库数量表", "仓库库存数量表", "仓库出库数量表"}}}},
        {"switches on", on,
         {"1.采购报表", "2.库存报表", "3.销售报表", "4.财务报表", "5.客户报表", "6.人员报表", "7.仓库报表"},
         {{"1.采购报表", {"入库明细表", "采购退货清单", "采购销售一览表"}},
          {"2.库存报表",
           {"库存预警", "有效期预警", "入库日期预警", "库存滞留周期表", "滞销药品预警", "库存一览表", "库存数量表",
            "库存成本一览表", "进销存一览表", "库存历史表", "月份库存表", "库存余额明细表", "进销存明细台帐", "库存预售表"}},
          {"3.销售报表",
           {"药品销售排行榜", "销售业绩表", "销售明细表", "销售情况汇总表", "销售情况月份汇总表", "销售退货清单",
            "代销药品销售汇总表", "代销药品销售明细表", "销售利润表"}},
          {"6.人员报表", {"登录人员销售日报", "登录人员销售统计表", "营业员销售排行榜", "营业员销售明细表"}},
          {"7.仓库报表",
           {"仓库采购订单数量表", "仓库供应商回执数量表", "仓库入库数量表", "仓库库存数量表", "仓库预留数量表",
            "仓库出库数量表"}}}},
        {"HideClient", noClient,
         {"1.采购报表", "2.库存报表", "3.销售报表", "4.财务报表", "5.人员报表", "6.仓库报表"},
         {{"5.人员报表", {"登录人员销售日报", "登录人员销售统计表"}}}},
        {"GSP records", gsp,
         {"1.采购", "2.销售"},
         {{"1.采购",
           {"药品购进记录", "药品购进验收记录", "医疗器械进货验收记录", "保健食品购进验收记录", "药品入库记录",
            "药品入库验收记录", "购进药品退回记录", "订货计划", "订货记录"}},
          {"2.销售", {"药品销售记录", "药品出库复核记录", "售后药品退回记录", "售后退回药品检查验收记录", "购货单位订货记录"}}}},
    };
    // The checks in the loop are not fatal, so one wrong category does not hide the others; the
    // trace names the case in the message.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QList<RptCategory> tree = ReportTree(k.params);
        EXPECT_EQ(categoryTexts(tree), k.categories);
        for (const auto& [category, reports] : k.reports)
            EXPECT_EQ(reportsOf(tree, category), reports) << qPrintable(category);
    }
}

// The filter layout of every report of the statistics tree (AgentSale and ViewSeller on): the
// fields and options each report shows, and the presets it makes ("=01": big class "01";
// "=first": the first goods number). A report on the year sheet keeps the flags of the other
// sheet's fields.
TEST(ReportCentreFilters, EveryReportName)
{
    // Both switches are on because cbAgentSale and the seller field would otherwise be missing
    // from the rows below. The words keep their defaults, so the names here use 商品 and 业务员.
    RptParams p;
    p.agentSale = p.viewSeller = true;
    // Fields stand before the bar and options after it. The texts are compared whole, so the order
    // and the blanks count: a report without options ends in the bar itself, as in "dates |".
    const QList<std::pair<const char*, const char*>> cases = {
        {"入库明细表", "dates class store | cbPrintZero cbAgentSale cbWorkTime"},
        {"采购退货清单", "dates class store | cbAgentSale"},
        {"采购销售一览表", "dates class store | cbNotFW cbAgentSale"},
        {"库存预警", "class store | cbAgentSale"},
        {"有效期预警", "class store eValidWarnMonths | cbAgentSale"},
        {"入库日期预警", "class store eInDateWarnMonth | cbAgentSale"},
        {"库存一览表", "class store | cbPrintZero cbAgentSale"},
        {"库存数量表", "class store | cbPrintZero cbAgentSale cbSelfDefNo"},
        {"库存成本一览表", "class store | cbPrintZero cbAgentSale cbCostPriceFrom cbNotPrnLessZero"},
        {"进销存一览表", "dates class goods store =01 | cbNotFW cbAgentSale"},
        {"库存历史表", "dates class goods store =01 | cbAgentSale cbViewCurKC"},
        {"月份库存表", "class goods store eBeginDay/eMonthNum =01 | cbAgentSale"},
        {"库存余额明细表", "dates class goods store =first | cbPrintZero cbAgentSale"},
        {"进销存明细台帐", "dates class goods store =first | cbNotFW cbAgentSale"},
        {"库存预售表", "class store | cbPrintZero cbAgentSale cbNotPrnLessZero"},
        {"商品销售排行榜", "dates class store | cbPrintZero cbNotFW cbKuNone cbAgentSale GroupBox1"},
        {"销售业绩表", "dates store | cbKuNone"},
        {"销售明细表", "dates class store client | cbPrintZero cbNotFW cbKuNone cbAgentSale cbWorkTime"},
        {"销售情况汇总表", "dates class store client | cbPrintZero cbNotFW cbKuNone cbAgentSale"},
        {"销售情况月份汇总表", "year | cbNotFW2 cbKuNone2"},
        {"销售退货清单", "dates class store | cbAgentSale"},
        {"代销商品销售汇总表", "dates | cbKuNone"},
        {"代销商品销售明细表", "dates | cbKuNone"},
        {"现金收支日报", "dates |"},
        {"月份收支汇总表", "year dates store |"},
        {"客户购物排行榜", "dates seller | cbPrintZero cbNotFW cbKuNone GroupBox1"},
        {"客户购物汇总表", "dates class store client | cbNotFW cbKuNone cbAgentSale"},
        {"客户购物明细表", "dates class store client | cbPrintZero cbNotFW cbKuNone cbAgentSale gbSortDate"},
        {"客户购物数量表", "dates class store | cbNotFW cbKuNone cbAgentSale"},
        {"登录人员销售日报", "dates | cbPrintZero"},
        {"登录人员销售统计表", "dates | cbPrintZero"},
        {"业务员销售排行榜", "dates | cbKuNone GroupBox1"},
        {"业务员销售明细表", "dates seller | cbPrintZero cbKuNone"},
        {"仓库采购订单数量表", "dates class | cbPrintZero cbAgentSale"},
        {"仓库供应商回执数量表", "dates class | cbPrintZero cbAgentSale"},
        {"仓库入库数量表", "dates class | cbPrintZero cbAgentSale"},
        {"仓库库存数量表", "class | cbPrintZero cbAgentSale"},
        {"仓库预留数量表", "class | cbPrintZero cbAgentSale"},
        {"仓库出库数量表", "dates class | cbPrintZero cbAgentSale"},
    };
    // The name is printed with a mismatch, as there is no trace in this loop.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FilterLayoutOf(QString::fromUtf8(name), p).describe(), QString::fromUtf8(expected)) << name;

    // Every report of the tree with all its switches has its row above (the direct-window
    // reports, which open their own windows, aside).
    RptParams all;
    // All five switches are on to get the longest tree. The words stay at their defaults, or the
    // names would not match those listed in cases.
    all.viewReceipt = all.viewValidDate = all.agentSale = all.viewSeller = all.viewHold = true;
    // These have no row in cases. A new report that opens its own window belongs here, any other
    // in cases.
    const QStringList direct = {"库存滞留周期表", "滞销商品预警", "销售利润表", "客户欠款表", "客户收款汇总表",
                                "收款提示表", "付款提示表", "客户销售汇总表", "客户消费明细表"};
    QStringList listed;
    for (const auto& [name, expected] : cases)
        listed << QString::fromUtf8(name);
    // Checks one direction: a report in the tree must be known to this test. A row in cases that
    // no tree contains would not be noticed.
    for (const RptCategory& c : ReportTree(all))
        for (const QString& r : c.reports)
            EXPECT_TRUE(listed.contains(r) || direct.contains(r)) << qPrintable(r);
}

// The switches and the mode change the layout: the middle class under FourDir, no service-item
// option under HideFWItem, no seller without ViewSeller, no agent option without AgentSale; the GSP
// records show the acceptance person, stock-in number, paper size and title only for their kinds.
TEST(ReportCentreFilters, SwitchesAndRecordMode)
{
    // Makes a fresh set of parameters with both switches on and the goods word 药品, then applies
    // one change. It returns its own copy, so the cases cannot affect one another.
    const auto with = [](auto set) {
        RptParams p;
        p.agentSale = p.viewSeller = true;
        p.goodsWord = QStringLiteral("药品");
        set(p);
        return p;
    };
    // Adds "mid" right after "class", as the first expected row shows.
    const RptParams fourDir = with([](RptParams& p) { p.fourDir = true; });
    // Takes cbNotFW away and leaves the rest: 客户购物排行榜 keeps cbPrintZero, cbKuNone and GroupBox1.
    const RptParams hideFW = with([](RptParams& p) { p.hideFWItem = true; });
    // Turns both switches off at once; one row shows the effect of each. 业务员销售明细表 loses the seller
    // field and 入库明细表 loses cbAgentSale.
    const RptParams plain = with([](RptParams& p) { p.viewSeller = p.agentSale = false; });
    const RptParams gsp = with([](RptParams& p) { p.mode = QLatin1Char('B'); });
    // Both changes together, to show that the middle class also appears in record mode.
    const RptParams gspFourDir = with([](RptParams& p) {
        p.mode = QLatin1Char('B');
        p.fourDir = true;
    });
    struct Case {
        const char* name;
        RptParams params;
        const char* expected;
    };
    // The five records with an acceptance person differ in what follows it: the first has the
    // paper size and the title, the second the paper size alone, the other three neither. The last
    // two rows are records without any of these fields.
    const QList<Case> cases = {
        {"销售明细表", fourDir, "dates class mid store client | cbPrintZero cbNotFW cbKuNone cbAgentSale cbWorkTime"},
        {"客户购物排行榜", hideFW, "dates seller | cbPrintZero cbKuNone GroupBox1"},
        {"进销存一览表", hideFW, "dates class goods store =01 | cbAgentSale"},
        {"业务员销售明细表", plain, "dates | cbPrintZero cbKuNone"},
        {"入库明细表", plain, "dates class store | cbPrintZero cbWorkTime"},
        {"药品购进验收记录", gsp, "dates class eAcceptMan eInWare_No ePaperSize eRptTitle/eFitCert |"},
        {"药品入库验收记录", gsp, "dates class eAcceptMan eInWare_No ePaperSize |"},
        {"医疗器械进货验收记录", gsp, "dates class eAcceptMan eInWare_No |"},
        {"保健食品购进验收记录", gsp, "dates class eAcceptMan eInWare_No |"},
        {"药品入库记录", gsp, "dates class eAcceptMan eInWare_No |"},
        {"药品购进记录", gsp, "dates class |"},
        {"药品销售记录", gspFourDir, "dates class mid |"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FilterLayoutOf(QString::fromUtf8(k.name), k.params).describe(), QString::fromUtf8(k.expected)) << k.name;
    // The hint goes with the class, store or client field; the GSP mode shows neither it nor "清空".
    EXPECT_FALSE(FilterLayoutOf(QStringLiteral("现金收支日报"), RptParams{}).statHint);
    // This report has a store field, while 现金收支日报 above has nothing but dates.
    EXPECT_TRUE(FilterLayoutOf(QStringLiteral("销售业绩表"), RptParams{}).statHint);
    // The record does have a class field, so it is the mode that takes the hint away here.
    EXPECT_FALSE(FilterLayoutOf(QStringLiteral("药品购进记录"), gsp).statHint);
    EXPECT_FALSE(FilterLayoutOf(QStringLiteral("药品购进记录"), gsp).clearButton);
}

// The seven settings: defaults for missing or empty files; saved in their files, read back; the
// cost-price option only written while its box is shown.
TEST(ReportCentreSettings, DefaultsAndRoundTrip)
{
    // The settings are read and written under AppPath, so it must point to the temporary folder
    // before the first call.
    TempProgramFolder folder;
    ::Setup.AppPath = folder.path();
    // The one file that exists but is empty; the others are missing. Both cases must end in the
    // default, here "3".
    TMVarsFiles::WriteTextFile(QString(), folder.file(QStringLiteral("MonthNum.emd")));
    const RptSettings fresh = ReadRptSettings();
    EXPECT_EQ(fresh.rptMan, QString());
    EXPECT_EQ(fresh.acceptMan, QString());
    // The numbers are kept as texts, so the defaults are compared as texts as well.
    EXPECT_EQ(fresh.beginDay, "1");
    EXPECT_EQ(fresh.monthNum, "3");
    EXPECT_EQ(fresh.inDateWarnMonth, "3");
    EXPECT_FALSE(fresh.viewCurKC);
    EXPECT_FALSE(fresh.costPriceFrom);

    RptSettings s;
    s.rptMan = QStringLiteral("张三");
    s.acceptMan = QStringLiteral("李四");
    s.beginDay = QStringLiteral("26");
    s.monthNum = QStringLiteral("6");
    // A negative number of months has to survive the round trip unchanged.
    s.inDateWarnMonth = QStringLiteral("-2");
    s.viewCurKC = true;
    s.costPriceFrom = true;
    // The second argument tells whether the cost-price box is shown. With false its file must not
    // appear, although costPriceFrom is true.
    SaveRptSettings(s, false);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("CostPriceFrom.emd"))));
    // Looks at the files themselves, which a round trip alone would not check: a wrong file name
    // used for both saving and reading would go unnoticed. The true flag is stored as "Y".
    const QList<std::pair<const char*, const char*>> files = {
        {"RptMan.emd", "张三"},   {"RptAcceptMan.emd", "李四"}, {"BeginDay.emd", "26"},
        {"MonthNum.emd", "6"},    {"InDateWarnMonth.emd", "-2"}, {"ViewCurKC.emd", "Y"}};
    for (const auto& [file, value] : files)
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(folder.file(QString::fromLatin1(file))), QString::fromUtf8(value)) << file;
    // Saved again with the box shown, so that the cost-price option is written too and can be read
    // back below.
    SaveRptSettings(s, true);
    const RptSettings back = ReadRptSettings();
    EXPECT_EQ(back.rptMan, s.rptMan);
    EXPECT_EQ(back.acceptMan, s.acceptMan);
    EXPECT_EQ(back.beginDay, s.beginDay);
    EXPECT_EQ(back.monthNum, s.monthNum);
    EXPECT_EQ(back.inDateWarnMonth, s.inDateWarnMonth);
    EXPECT_TRUE(back.viewCurKC);
    EXPECT_TRUE(back.costPriceFrom);
    // Both flags were saved as true just before, so this shows that a later save overwrites the
    // earlier value.
    s.costPriceFrom = s.viewCurKC = false;
    SaveRptSettings(s, true);
    // A false flag is written out as "N"; the file is not left as it was or removed.
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(folder.file(QStringLiteral("CostPriceFrom.emd"))), "N");
    // Reads the "N" back as false, which the first read could not show, since the file was missing
    // then.
    EXPECT_FALSE(ReadRptSettings().viewCurKC);
}

} // namespace PRADOMI_TEST_FILE
