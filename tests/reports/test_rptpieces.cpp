// The report centre's filter pieces built from a panel snapshot (every piece, its bound values and
// captions, over the panel's settings and the audit switches), and the dispatch: the table of
// reports with their rights and where they show, a refused right, an unknown name and a failing
// work-table batch.
#include <gtest/gtest.h>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "reports/rptpieces.h"
#include "reports/rptrun.h"
#include "stockfixture.h"
#include "support/hookstub.h"
#include "support/qtprint.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "core/tmvars_sql.h"
#include "printing/builders/builderframe.h"

namespace PRADOMI_TEST_FILE {

using reports::RptPieces;
using reports::RptSnapshot;
using reports::SqlPiece;

namespace {

QString piece(const SqlPiece& p)
{
    if (p.isEmpty() && p.values.isEmpty())
        return QString();
    QStringList values;
    for (const QVariant& v : p.values)
        values << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")) : v.toString());
    return p.text + QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The panel of a run of "销售明细表" over May 2024 for unit 01, every box shown and empty.
RptSnapshot panel()
{
    RptSnapshot s = stockfixture::Run(QStringLiteral("销售明细表")).snap;
    for (reports::RptCode* box : {&s.client, &s.goods})
        box->shown = true;
    for (reports::RptOption* box : {&s.notFW, &s.agentSale, &s.kuNone})
        box->shown = true;
    return s;
}

// The items of the work table as this connection sees them.
QStringList workItems()
{
    printing::TDataRows rows;
    EXPECT_TRUE(printing::ReadRows(QStringLiteral("select Item_ID from rStatTmp order by List_No"), {}, rows));
    QStringList items;
    for (int r = 0; r < rows.count(); ++r)
        items << rows.text(r, QStringLiteral("Item_ID"));
    return items;
}

} // namespace

class RptFilterPieces : public ::testing::Test {
protected:
    void SetUp() override { SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("N"); }
    void TearDown() override { SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("N"); }
};

// Every piece over the panel's settings: the unit, the class boxes (each only when shown and filled,
// middle and small only under a big class), the service items (a big class "FW" or the customer
// ranking leaves them in), agent sale, store, client, the ranges only while the dates are shown, the
// shift only for its three reports and only while its box is shown, the non-zero having, the ledgers
// without the unit; the audit switches; the date caption.
TEST_F(RptFilterPieces, PiecesPerPanel)
{
    const QString unit = QStringLiteral(" and a.ComUnit_ID = ? [01]");
    const QString audited = QStringLiteral(" and a.Audit_State='V' []");
    const struct Case {
        const char* what;
        std::function<void(RptSnapshot&)> set;
        // unit filter | in audit | out audit | no service | in store | out store | in range | out range |
        // deliver range | shift caption | having | date caption
        QStringList expected;
    } cases[] = {
        {"plain", {}, {unit, "", "", "", "", "", " and In_Date between ? and ? [2024-05-01,2024-05-31]",
                       " and PerOut_Date between ? and ? [2024-05-01,2024-05-31]",
                       " and Deliver_Date between ? and ? [2024-05-01,2024-05-31]", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"one day", [](RptSnapshot& s) { s.start = s.end; s.datesShown = false; },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-31"}},
        {"stock-in audit", [](RptSnapshot& s) { s.datesShown = false; SysPara.Need_InAudit = QStringLiteral("Y"); },
         {unit, audited, "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"both audits: the outbound one only",
         [](RptSnapshot& s) { s.datesShown = false; SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("Y"); },
         {unit, "", audited, "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"outbound audit", [](RptSnapshot& s) { s.datesShown = false; SysPara.NeedAudit = QStringLiteral("Y"); },
         {unit, "", audited, "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"classes, agent sale, store, client, no service, non-zero",
         [](RptSnapshot& s) {
             s.datesShown = false;
             s.big.code = QStringLiteral("01"), s.mid.code = QStringLiteral("0101"), s.tiny.code = QStringLiteral("010101");
             s.agentSale.ticked = s.notFW.ticked = s.printZero.ticked = true;
             s.store.code = QStringLiteral("2"), s.client.code = QStringLiteral("C'1");
         },
         {" and a.ComUnit_ID = ?  and b.Material_BigType = ?  and b.MidType_ID = ?  and b.Material_TinyType = ?  and "
          "b.IsAgentSale = '是'  and Client_ID2 = ? [01,01,0101,010101,C'1]",
          "", "", " and b.Material_BigType<>'FW' []", " and a.StorePos_ID = ? [2]", " and a.OStorePos_ID = ? [2]", "", "", "", "",
          " having sum(a.In_Num-a.Out_Num)<>0 ", "统计日期：2024-05-01 至 2024-05-31"}},
        {"middle and small class without a big class; hidden boxes",
         [](RptSnapshot& s) {
             s.datesShown = false;
             s.mid.code = QStringLiteral("0101"), s.tiny.code = QStringLiteral("010101");
             s.store.shown = s.client.shown = s.printZero.shown = s.agentSale.shown = false;
             s.store.code = s.client.code = QStringLiteral("1");
             s.printZero.ticked = s.agentSale.ticked = true;
         },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"a big class FW keeps the service items",
         [](RptSnapshot& s) { s.datesShown = false; s.big.code = QStringLiteral("FW"); s.notFW.ticked = true; },
         {" and a.ComUnit_ID = ?  and b.Material_BigType = ? [01,FW]", "", "", "", "", "", "", "", "", "", "",
          "统计日期：2024-05-01 至 2024-05-31"}},
        {"the customer ranking keeps the service items",
         [](RptSnapshot& s) { s.datesShown = false; s.reportName = QStringLiteral("客户购物排行榜"); s.notFW.ticked = true; },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"shift of the sales detail",
         [](RptSnapshot& s) { s.datesShown = false; s.workTime.ticked = true; s.beginHour = 8; s.endHour = 12; },
         {" and a.ComUnit_ID = ?  and Input_Time between ? and ? [01,8,12]", "", "", "", "", "", "", "", "",
          "  班次：从 8 时 至 12 时", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"shift of the stock-in detail",
         [](RptSnapshot& s) { s.datesShown = false; s.reportName = QStringLiteral("入库明细表"); s.workTime.ticked = true; },
         {" and a.ComUnit_ID = ?  and Input_Time between ? and ? [01,1,24]", "", "", "", "", "", "", "", "",
          "  班次：从 1 时 至 24 时", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"a tick left over, box hidden: no shift for the customer detail",
         [](RptSnapshot& s) {
             s.datesShown = false;
             s.reportName = QStringLiteral("客户购物明细表");
             s.workTime.ticked = true, s.workTime.shown = false;
         },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"no shift for another report",
         [](RptSnapshot& s) { s.datesShown = false; s.reportName = QStringLiteral("库存一览表"); s.workTime.ticked = true; },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"a ledger without the unit",
         [](RptSnapshot& s) { s.datesShown = false; s.reportName = QStringLiteral("库存历史表"); },
         {"", "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
        {"GSP mode: unit and caption only",
         [](RptSnapshot& s) {
             s.mode = QLatin1Char('B');
             s.store.code = QStringLiteral("1");
             s.printZero.ticked = true;
             SysPara.Need_InAudit = QStringLiteral("Y");
         },
         {unit, "", "", "", "", "", "", "", "", "", "", "统计日期：2024-05-01 至 2024-05-31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("N");
        RptSnapshot s = panel();
        if (c.set)
            c.set(s);
        const RptPieces p = reports::BuildPieces(s);
        const QStringList got{piece(p.unitFilter),   piece(p.inAuditFilter),  piece(p.outAuditFilter), piece(p.noServiceFilter),
                              piece(p.inStoreFilter), piece(p.outStoreFilter), piece(p.inRange),        piece(p.outRange),
                              piece(p.deliverRange),  p.shiftCaption,         p.nonZeroHaving,          p.dateCaption};
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(p.noTransferFilter.isEmpty());
    }
    // The transfer condition is the report's own, from its box.
    EXPECT_EQ(piece(reports::TransferFilter({true, true})), QStringLiteral(" and a.oBillType_ID<>2 []"));
    EXPECT_EQ(piece(reports::TransferFilter({false, true})), QString());
    EXPECT_EQ(piece(reports::TransferFilter({true, false})), QString());
}

// The dispatch table: every report present has its right and is shown where the catalogue says
// ("{G}" the goods word, "{S}" the seller word), names unique.
TEST(RptDispatch, TableOfReports)
{
    const struct {
        const char* name;
        const char* right;
        const char* shownIn;
    } expected[] = {
        {"入库明细表", "D2", "TRptStat1_F"},
        {"采购退货清单", "DJ", "TRptStatRetire_F"},
        {"库存一览表", "D3", "TRptStat2_F"},
        {"库存成本一览表", "D3", "TRptStat2_F"},
        {"库存预售表", "DL", "TRptStat2_F"},
        {"库存预警", "", "TZlVar.PrintStockWarning"},
        {"有效期预警", "", "TZlVar.PrintExpiryWarning"},
        {"库存数量表", "", "TDBVar.PrintStockQuantityReport"},
        {"进销存一览表", "D9", "TRptStatJXC_F"},
        {"采购销售一览表", "VN", "TReceiptStat_F"},
        {"入库日期预警", "WC", "TInDateWarn_F"},
        {"进销存明细台帐", "VN", "TJXCMemo_F"},
        {"库存余额明细表", "D3", "TKCMemo_F"},
        {"库存历史表", "D3", "TKCHis_F"},
        {"月份库存表", "D3", "TKCMonth_F"},
        {"{G}销售排行榜", "D6", "TRptStat4_F"},
        {"销售业绩表", "DM", "TRptStat_F"},
        {"销售明细表", "D4", "TRptStat3_F"},
        {"销售情况汇总表", "D8", "TRptStat_F"},
        {"销售情况月份汇总表", "DO", "TRptStat6_F"},
        {"销售退货清单", "DK", "TRptStatRetire_F"},
        {"代销{G}销售汇总表", "DN", "TRptStat6_F"},
        {"代销{G}销售明细表", "T1", "TRptStatJXC_F"},
        {"客户购物排行榜", "D5", "TRptStat2_F"},
        {"客户购物汇总表", "D7", "TRptStat1_F"},
        {"客户购物明细表", "D4", "TRptStat3_F"},
        {"客户购物数量表", "", "TDBVar.ShowClientQuantityStat"},
        {"登录人员销售统计表", "DQ", "TRptStatSeller_F"},
        {"{S}销售排行榜", "DR", "TRptStatSeller_F"},
        {"{S}销售明细表", "", "TZlVar.PrintSellerSalesMemo"},
        {"现金收支日报", "DH", "TDBVar.OpenQryMoneyDay"},
        {"月份收支汇总表", "DI", "TRptStatMoney_F"},
        {"仓库采购订单数量表", "CM", "TDBVar.ShowStoreQuantityTable"},
        {"仓库供应商回执数量表", "VM", "TDBVar.ShowStoreQuantityTable"},
        {"仓库入库数量表", "D2", "TDBVar.ShowStoreQuantityTable"},
        {"仓库库存数量表", "D3", "TDBVar.ShowStoreQuantityTable"},
        {"仓库出库数量表", "D4", "TDBVar.ShowStoreQuantityTable"},
        {"仓库预留数量表", "VB", "TDBVar.ShowStoreQuantityTable"},
    };
    QMap<QString, QString> catalogue;
    for (const auto& e : expected)
        catalogue.insert(QString::fromUtf8(e.name), QString::fromLatin1(e.right) + QLatin1Char('|') + QString::fromLatin1(e.shownIn));
    QStringList names;
    for (const reports::ReportRow& row : reports::ReportTable()) {
        SCOPED_TRACE(qPrintable(row.name));
        EXPECT_TRUE(catalogue.contains(row.name));
        EXPECT_EQ(row.right + QLatin1Char('|') + row.shownIn, catalogue.value(row.name));
        EXPECT_TRUE(row.show);
        names << row.name;
    }
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const char* own : {"入库明细表", "采购退货清单", "库存一览表", "库存成本一览表", "库存预售表", "库存预警", "有效期预警",
                            "库存数量表"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(own))) << own;
    // A name is found with the edition's words filled in, exactly.
    if (names.contains(QStringLiteral("{G}销售排行榜")))
        EXPECT_TRUE(reports::FindReport(QStringLiteral("药品销售排行榜"), QStringLiteral("药品"), QStringLiteral("业务员")));
    EXPECT_FALSE(reports::FindReport(QStringLiteral("库存一览表 "), QStringLiteral("商品"), QStringLiteral("业务员")));
}

class RptDispatchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(stockfixture::Write(db), QString());
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    }

    int previews = 0;
    HookStub<void(TPrintEngine*, const TPreviewRequest&)> preview{hooks::reports::ShowPreviewWindow,
                                                                   [this](TPrintEngine*, const TPreviewRequest&) { ++previews; }};
    SchemaDatabase db;
    ScriptedMessages msgs;
};

// A refused right ends the run with the rights message and shows nothing; an unknown name (a
// report that opens its own window) does nothing at all; the right held, the report shows.
TEST_F(RptDispatchRun, RightsAndUnknownNames)
{
    const struct {
        const char* name;
        QStringList rights;
        bool shown;
        QStringList messages;
    } cases[] = {
        {"库存一览表", {"D2"}, false, {"权限不够，请与超级管理员联系！"}},
        {"库存一览表", {"D3"}, true, {}},
        {"商品历史查询", {"D2", "D3"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), c.rights));
        msgs.clear();
        previews = 0;
        reports::RptRun run = stockfixture::Run(QString::fromUtf8(c.name));
        EXPECT_EQ(reports::DispatchReport(run), c.shown);
        EXPECT_EQ(previews, c.shown ? 1 : 0);
        EXPECT_EQ(msgs.texts(), c.messages);
    }
}

// A work-table batch that fails stops the run with its error: nothing shown, the table as it was
// (one transaction); a batch that succeeds runs the show over the refilled table.
TEST_F(RptDispatchRun, FailingFillStopsTheRun)
{
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into rStatTmp (ComUnit_ID, List_No, Item_ID) values ('01', 1, 'OLD')")));
    QStringList shown;
    const auto rowWith = [&](const QString& second) {
        reports::ReportRow row;
        row.name = QStringLiteral("测试表");
        row.right = QStringLiteral("D3");
        row.fill = [second](const reports::RptRun& run) {
            SaveBatch b;
            b.add(run.lang.ClearTableWord + QStringLiteral(" rStatTmp"));
            b.add(second, {run.snap.unitId});
            return b;
        };
        row.show = [&](reports::RptRun&, const reports::ReportRow&) {
            shown << workItems().join(QLatin1Char(','));
            return true;
        };
        return row;
    };
    reports::RptRun run = stockfixture::Run(QStringLiteral("测试表"));
    EXPECT_FALSE(reports::RunReportRow(
        run, rowWith(QStringLiteral("insert into rStatTmp (ComUnit_ID, List_No, No_Such_Column) values (?, 2, 'NEW')"))));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(workItems(), QStringList{"OLD"});

    msgs.clear();
    EXPECT_TRUE(reports::RunReportRow(
        run, rowWith(QStringLiteral("insert into rStatTmp (ComUnit_ID, List_No, Item_ID) values (?, 2, 'NEW')"))));
    EXPECT_EQ(shown, QStringList{"NEW"});
    EXPECT_TRUE(msgs.shown.isEmpty());
}

} // namespace PRADOMI_TEST_FILE
