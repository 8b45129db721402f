// The report centre's customer and staff reports on the sales book: rows per report and option on
// Firebird, the rankings' order and titles, the customer ranking's seller and period, freight only
// under ViewTraffic, the missing customer and seller, and the two routines of other libraries
// called with their filters bound.
#include <gtest/gtest.h>

#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/tsyspara.h"
#include "reports/rptrun.h"
#include "salesfixture.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using reports::RptRun;
using reports::RptSnapshot;
using salesfixture::SalesRun;

// Each test builds a run from one sales book with SalesRun, adjusts its snapshot and checks the
// rows, the printed page or the call made to a stubbed hook. Because the book is shared, the
// expected figures depend on each other: a changed line in it moves the totals of several reports
// here. Tests set the SysPara switches they depend on before building the run.
class RptCustomerStaff : public salesfixture::SalesBook {};

TEST_F(RptCustomerStaff, RowsPerReport)
{
    // The column lists fix the order of the values in an expected row, which joins them with a
    // bar. For place, "客户甲|8|79|30|8" reads quantity 8, sales 79, cost 30, freight 8.
    const QStringList place{"Client_Name", "PerOut_Num", "CurOut_Amt", "In_Amt", "TrafficFee"};
    const QStringList clientSum{"Client_Name", "Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name",
                                "PerOut_Num", "CurOut_Amt"};
    const QStringList clientMemo{"PerOut_Date", "StorePos_Name", "Material_ID", "Invoice_No", "Material_Pattern", "Out_UnitPrice",
                                 "PerOut_Num", "Out_Amt"};
    const QStringList byOperator{"Input_Man", "Input_Date", "MaterialBigType_Name", "PerOut_Num", "CurIn_Amt", "CurOut_Amt"};
    const QStringList bySeller{"Co_Seller", "PerOut_Num", "CurIn_Amt", "CurOut_Amt", "TrafficFee"};
    // An option counts as on here with both of its flags set.
    const auto on = [](reports::RptOption& o) { o = {true, true}; };
    const auto k01 = [](RptSnapshot& s) { s.client = {true, "K01", "客户甲"}; };
    // The last two members have defaults, so a case names them only when it departs from them.
    // They are positional: a case that needs audit must also spell out viewSeller.
    struct Case {
        const char* name;
        const char* report;
        // May be left empty with {}, which runs the report on the snapshot as SalesRun makes it.
        std::function<void(RptSnapshot&)> adjust;
        QStringList fields;
        // Compared as a list, so the order of the rows is checked along with their values.
        QStringList rows;
        const char* viewSeller = "N";
        bool audit = false;  // NeedAudit "Y"
    };
    const QList<Case> cases = {
        {"customers by quantity", "客户购物排行榜", {}, place, {"客户甲|8|79|30|8", "客户乙|3|120|45|0"}},
        {"customers by amount", "客户购物排行榜", [](RptSnapshot& s) { s.sortByAmount = true; }, place,
         {"客户乙|3|120|45|0", "客户甲|8|79|30|8"}},
        {"customers of a seller", "客户购物排行榜", [](RptSnapshot& s) { s.seller = {true, "王", ""}; }, place,
         {"客户甲|8|79|30|8", "客户乙|1|8|5|0"}, "Y"},
        {"a seller not offered is no condition", "客户购物排行榜", [](RptSnapshot& s) { s.seller = {true, "王", ""}; }, place,
         {"客户甲|8|79|30|8", "客户乙|3|120|45|0"}},
        {"customers without service numbers and transfers", "客户购物排行榜",
         [&](RptSnapshot& s) { on(s.notFW), on(s.kuNone); }, place, {"客户甲|7|49|30|8", "客户乙|2|112|40|0"}},
        // Lines of zero quantity never count; G1's sale and return make a zero row all the same.
        {"purchases by customer and goods", "客户购物汇总表", {}, clientSum,
         {"客户乙|0012|代销乙|中药|瓶|3|120", "客户乙|G1|阿莫西林|西药|盒|0|0", "客户甲|12|普通丙|西药|盒|4|20",
          "客户甲|A001|代销甲|西药|盒|3|29", "客户甲|FW01|上门服务|服务|盒|1|30"}},
        {"purchases of a store without services", "客户购物汇总表",
         [&](RptSnapshot& s) { s.store = {true, "1", "一号库"}, on(s.notFW); }, clientSum,
         {"客户乙|G1|阿莫西林|西药|盒|0|0", "客户甲|12|普通丙|西药|盒|4|20", "客户甲|A001|代销甲|西药|盒|3|29"}},
        {"a customer's lines by date", "客户购物明细表", k01, clientMemo,
         {"2024-05-03|一号库|A001|FP1|10粒|9|1|9", "2024-05-03|一号库|A001|FP1|10粒|10|2|20",
          "2024-05-10|一号库|12|FP0|1x10|5|4|20", "2024-05-20|一号库|FW01|FP6|次|30|1|30"}},
        {"a customer's lines by paper number", "客户购物明细表",
         [&](RptSnapshot& s) { k01(s), s.sortByPaperNo = true; }, clientMemo,
         {"2024-05-10|一号库|12|FP0|1x10|5|4|20", "2024-05-03|一号库|A001|FP1|10粒|9|1|9",
          "2024-05-03|一号库|A001|FP1|10粒|10|2|20", "2024-05-20|一号库|FW01|FP6|次|30|1|30"}},
        {"operators by day and class", "登录人员销售统计表", {}, byOperator,
         {"张三|2024-05-03|西药|3|18|29", "张三|2024-05-10|西药|5|17|28", "张三|2024-05-20|服务|1|0|30",
          "李四|2024-05-03|中药|3|45|120", "李四|2024-05-20|西药|-1|-5|-8"}},
        {"operators without services, audited", "登录人员销售统计表", [&](RptSnapshot& s) { on(s.notFW); }, byOperator,
         {"张三|2024-05-03|西药|3|18|29", "张三|2024-05-10|西药|5|17|28", "李四|2024-05-20|西药|-1|-5|-8"}, "N", true},
        {"sellers by quantity", "业务员销售排行榜", {}, bySeller, {"王|9|35|87|8", "李|2|40|112|0"}},
        {"sellers by amount without transfers", "业务员销售排行榜",
         [&](RptSnapshot& s) { s.sortByAmount = true, on(s.kuNone); }, bySeller, {"李|2|40|112|0", "王|8|30|79|8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set for every case, so that none inherits the value of the case before
        // it.
        SysPara.ViewSeller = QString::fromLatin1(c.viewSeller);
        SysPara.NeedAudit = c.audit ? QStringLiteral("Y") : QStringLiteral("N");
        // The run is built only after the switches are set, so the case's own values are in force
        // throughout.
        EXPECT_EQ(rowsOf(SalesRun(QString::fromUtf8(c.report), c.adjust), c.fields), c.rows);
    }

    // SQL Server: the service items by number with its substring arguments.
    RptRun run = SalesRun(QStringLiteral("客户购物排行榜"), [&](RptSnapshot& s) { on(s.notFW); });
    // The dialect is swapped on a finished run and only the text of the query is looked at;
    // nothing is executed, since the rows above come from Firebird.
    run.lang = TSQLLang::forBackEnd(false);
    // The first two characters decide: FW01 gives FW and is left out, A001 gives A0 and stays.
    EXPECT_TRUE(reports::FindReport(run.snap.reportName, "商品", "业务员")
                    ->query(run)
                    .text.contains(" and substring(a.Material_ID,1,2)<>'FW' "));
}

// Grouping the lines by goods before joining the names gives the rows of grouping the joined lines,
// with every option on and with none.
TEST_F(RptCustomerStaff, SameRowsAsTheJoinedGrouping)
{
    // Each case names a report, the columns to compare and a function that builds the joined
    // statement from the run's own pieces. Both statements thus filter by the same unit, period
    // and options, and differ only in where they group.
    const QList<salesfixture::JoinedCase> cases = {
        {"客户购物汇总表", {"Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern", "PerOut_Num",
                            "CurOut_Amt", "Client_Name"},
         [&](const RptRun& r) {
             const reports::RptPieces& p = r.pieces;
             // Lines of zero quantity are dropped whatever printZero says, but a group that sums
             // to zero stays. The price is not a grouping column, so A001 sold once at 9 and twice
             // at 10 is one row of 3 for 29. The "where 1=1" lets every filter begin with " and ",
             // including when some are empty.
             return "select a.Material_ID,b.Material_Name, c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,"
                    "sum(a.PerOut_Num) as PerOut_Num ,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt,a.Client_Name"
                    + salesfixture::kJoinedLines + " where 1=1 and PerOut_Num<>0 " + p.unitFilter + p.outAuditFilter + p.outStoreFilter + p.outRange
                    + p.noServiceFilter + reports::TransferFilter(r.snap.kuNone)
                    + " group by a.Client_Name,c.MaterialBigType_Name,a.Material_ID,b.Material_Name,e.MaterialUnit_Name,"
                      "b.Material_Pattern";
         }},
        {"客户购物明细表", {"OStorePos_ID", "StorePos_Name", "Material_ID", "Material_Name", "Invoice_No", "Pact_No", "MaterialUnit_Name",
                            "Material_Pattern", "PerOut_Date", "PerOut_Num", "Out_UnitPrice", "Out_Amt"},
         [&](const RptRun& r) {
             const reports::RptPieces& p = r.pieces;
             // Here the unit price is a grouping column, so A001 at 9 and at 10 on the same day
             // stays two rows. printZero tests the single line before grouping, so a sale and its
             // return both remain.
             return "select a.OStorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,a.Invoice_No,a.Pact_No, e.MaterialUnit_Name,"
                    "b.Material_Pattern,a.PerOut_Date,sum(a.PerOut_Num) as PerOut_Num,a.Out_UnitPrice,"
                    "sum(a.PerOut_Num*a.Out_UnitPrice) as Out_Amt"
                    + salesfixture::kJoinedLines + " left join aStorePos f on f.StorePos_ID = a.OStorePos_ID and a.ComUnit_ID=f.ComUnit_ID where 1=1 "
                    + p.unitFilter + p.outAuditFilter + p.outStoreFilter + (r.snap.printZero.on() ? " and a.PerOut_Num<>0 " : "")
                    + p.outRange + p.noServiceFilter + reports::TransferFilter(r.snap.kuNone)
                    + " group by a.OStorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,a.Invoice_No,a.Pact_No,"
                      "e.MaterialUnit_Name,b.Material_Pattern,a.PerOut_Date,a.Out_UnitPrice";
         }},
        {"登录人员销售统计表", {"ComUnit_ID", "MaterialBigType_Name", "Input_Man", "Input_Date", "PerOut_Num", "CurIn_Amt", "CurOut_Amt"},
         [&](const RptRun& r) {
             const reports::RptPieces& p = r.pieces;
             // printZero works after grouping here: a group goes when its sum, taken to three
             // decimals, is zero, so a remainder such as 0.0004 does not keep it. The store and
             // transfer filters are not part of this statement, so setting those options must not
             // change the report's rows.
             return "select a.ComUnit_ID, c.MaterialBigType_Name, a.Input_Man, a.Input_Date,sum(a.PerOut_Num) as PerOut_Num,"
                    " sum(a.PerOut_Num*a.Unit_Price) as CurIn_Amt, sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt"
                    + salesfixture::kJoinedLines + " where 1=1 " + p.unitFilter + p.outAuditFilter + p.outRange + p.noServiceFilter
                    + " group by a.ComUnit_ID,a.Input_Man,a.Input_Date,c.MaterialBigType_Name "
                    + (r.snap.printZero.on() ? QStringLiteral(" having(cast(sum(a.PerOut_Num) as numeric(18,3)))<>0 ") : QString());
         }},
    };
    const auto on = [](reports::RptOption& o) { o = {true, true}; };
    // The first adjustment is the run with the options left alone. It still needs a customer,
    // because the customer detail refuses to run without one.
    expectSameRowsAsJoined(
        cases,
        [](RptSnapshot& s) { s.client = {true, "K01", "客户甲"}; },
        [&](RptSnapshot& s) {
            // With all of these on, 客户乙 still has the return of G1: it lies in store 1, is 西药 and
            // is no transfer, whereas the sale of G1 is one.
            on(s.printZero), on(s.notFW), on(s.kuNone);
            s.big = {true, "XY", "西药"};
            s.store = {true, "1", "一号库"};
            s.client = {true, "K02", "客户乙"};
        });
}

// The rankings' titles and periods; freight printed only under ViewTraffic.
TEST_F(RptCustomerStaff, RankingLayouts)
{
    struct Case {
        const char* report;
        bool byAmount;
        const char* viewSeller;
        const char* seller;
        const char* viewTraffic;
        const char* titleLabel;
        const char* title;
        const char* periodLabel;
        const char* period;
        const char* freight;  // the freight cell
        const char* firstRowCell;
        const char* firstRow;
    };
    // The two orders put different names first: 客户甲 leads by quantity with 8 to 3, 客户乙 by amount
    // with 120 to 79; 王 leads with 9 to 2, 李 with 112 to 87. With ViewSeller on, the customer
    // ranking adds the seller to its period, or 所有业务员 when none is given; the seller ranking's
    // period stays plain.
    const Case cases[] = {
        {"客户购物排行榜", false, "N", "", "N", "lTitle3", "客户购物数量排行榜", "lIn_Date1", "统计日期：2024-05-01 至 2024-05-31",
         "CPlaceTrafficFee", "CPlaceClient_Name", "客户甲"},
        {"客户购物排行榜", true, "Y", "", "Y", "lTitle3", "客户购物金额排行榜", "lIn_Date1",
         "统计日期：2024-05-01 至 2024-05-31           所有业务员", "CPlaceTrafficFee", "CPlaceClient_Name", "客户乙"},
        {"客户购物排行榜", false, "Y", "王", "N", "lTitle3", "客户购物数量排行榜", "lIn_Date1",
         "统计日期：2024-05-01 至 2024-05-31           业务员：王", "CPlaceTrafficFee", "CPlaceClient_Name", "客户甲"},
        {"业务员销售排行榜", false, "Y", "", "N", "lTitle4", "业务员销售数量排行榜", "lDate2", "统计日期：2024-05-01 至 2024-05-31",
         "SSumTrafficFee", "SSumCo_Seller", "王"},
        {"业务员销售排行榜", true, "Y", "", "Y", "lTitle4", "业务员销售金额排行榜", "lDate2", "统计日期：2024-05-01 至 2024-05-31",
         "SSumTrafficFee", "SSumCo_Seller", "李"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.viewTraffic);
        SysPara.ViewSeller = QString::fromLatin1(c.viewSeller);
        SysPara.ViewTraffic = QString::fromLatin1(c.viewTraffic);
        RptRun run = SalesRun(QString::fromUtf8(c.report), [&](RptSnapshot& s) {
            s.sortByAmount = c.byAmount;
            // The seller is set even when its text is empty, which stands for all sellers and not
            // for a missing choice.
            s.seller = {true, QString::fromUtf8(c.seller), {}};
        });
        const printing::TReport* r = shown(run);
        // The pointer is used right below, so a run that shows no report has to end the test here.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Pages().text(1, c.titleLabel), QString::fromUtf8(c.title));
        EXPECT_EQ(r->Pages().text(1, c.periodLabel), QString::fromUtf8(c.period));
        EXPECT_EQ(r->Pages().text(1, c.firstRowCell), QString::fromUtf8(c.firstRow));
        const bool freight = QLatin1String(c.viewTraffic) == QLatin1String("Y");
        // The cell and its heading are checked together, in both directions, so that neither can
        // be printed without the other.
        EXPECT_EQ(drawn(*r, c.freight), freight);
        EXPECT_EQ(drawn(*r, "lTrafficFeeTitle"), freight);
    }
}

// The customer detail's heading: the customer's name in place of the unit, no store label.
TEST_F(RptCustomerStaff, CustomerDetailHeading)
{
    RptRun run = SalesRun(QStringLiteral("客户购物明细表"), [](RptSnapshot& s) {
        s.client = {true, "K02", "客户乙"};
        // A store is chosen on purpose: the empty store label below is then the layout's doing and
        // not the lack of a store. It also keeps out 客户乙's 0012, which store 1 did not sell.
        s.store = {true, "1", "一号库"};
    });
    const printing::TReport* r = shown(run);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Pages().text(1, "lClient_Name"), QStringLiteral("客户名称：客户乙"));
    EXPECT_EQ(r->Pages().text(1, "lStorePos_Name1"), QString());
    EXPECT_EQ(r->Pages().text(1, "lPerOut_Date1"), QStringLiteral("统计日期：2024-05-01 至 2024-05-31"));
    // The sale and the return of G1 cancel out in the summary by goods, but are two lines here,
    // each with its own invoice.
    EXPECT_EQ(r->Pages().texts(1, "RemarkMaterial_Name"), QStringList({"阿莫西林", "阿莫西林"}));
    EXPECT_EQ(r->Pages().texts(1, "RemarkInvoice_No"), QStringList({"FP4", "FP5"}));
}

// A missing customer or seller: the warning, the focus on its box, nothing run or called.
TEST_F(RptCustomerStaff, MissingCustomerOrSeller)
{
    bool called = false;
    // The stub stands in for the routine while this test runs and only records that it was
    // reached.
    HookStub memo(hooks::reports::PrintSellerSalesMemo, [&](const hooks::reports::SellerSalesMemo&) { called = true; });
    SysPara.ViewSeller = QStringLiteral("Y");
    // The seller's word is part of the report's name, hence 导购销售明细表 below where the last test asks
    // for 业务员销售明细表. The run is given the same word through sellerWord.
    SysPara.SellerTitle = QStringLiteral("导购");
    const struct {
        const char* report;
        std::function<void(RptSnapshot&)> adjust;
        const char* message;
        const char* control;
    } cases[] = {
        {"客户购物明细表", {}, "请选择客户！", "eClient_ID"},
        {"客户购物明细表", [](RptSnapshot& s) { s.client = {false, "K01", "客户甲"}; }, "请选择客户！", "eClient_ID"},
        {"导购销售明细表", [](RptSnapshot& s) { s.seller = {true, "  ", {}}; }, "请选择导购！", "eCo_Seller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Both lists collect entries, so without clearing them the exact comparisons below would
        // see the previous case's message and focus.
        msgs.clear();
        focused.clear();
        RptRun run = SalesRun(QString::fromUtf8(c.report), c.adjust);
        run.sellerWord = QStringLiteral("导购");
        EXPECT_FALSE(shown(run));
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focused, QStringList({QString::fromLatin1(c.control)}));
    }
    // Checked once after the loop, which covers all the cases.
    EXPECT_FALSE(called);
}

// The two routines get the run's texts and their filters with the values bound; the filters read
// the book's lines.
TEST_F(RptCustomerStaff, RoutinesCalledWithBoundFilters)
{
    QStringList quantity;
    reports::SqlPiece quantityFilter;
    HookStub stat(hooks::sales::ShowClientQuantityStat,
                  [&](const QString& store, const QString& maker, const QString& period, const QString& condition,
                      const QVariantList& values, const QString& date) {
                      // Appending instead of assigning makes a second call visible: the list would
                      // then hold eight texts, not four.
                      quantity << store << maker << period << date;
                      quantityFilter = {condition, values};
                  });
    RptRun run = SalesRun(QStringLiteral("客户购物数量表"), [](RptSnapshot& s) {
        s.store = {true, "1", "一号库"};
        // The quote and dashes would change the statement if the code were pasted into it. It has
        // to arrive among the values unaltered, with only a question mark in the text.
        s.client = {true, "K01'--", "?"};
    });
    // No report comes back even on success, because the output is left to the called routine.
    EXPECT_FALSE(shown(run));
    EXPECT_EQ(quantity, QStringList({"一号库", "张三", "统计日期：2024-05-01 至 2024-05-31", "2024-06-01"}));
    EXPECT_EQ(quantityFilter.text,
              " and a.ComUnit_ID = ?  and Client_ID2 = ?  and a.OStorePos_ID = ?  and PerOut_Date between ? and ? ");
    // The values must follow the order of the question marks: unit, customer, store, first day,
    // last day.
    EXPECT_EQ(quantityFilter.values, QVariantList({"01", "K01'--", "1", QDate(2024, 5, 1), QDate(2024, 5, 31)}));
    // Running the filter proves that its text and values fit together on the database. The table
    // needs the alias a, which the filter uses. A count yields a row even when nothing matches, so
    // the unknown customer gives "0" and not an empty list.
    EXPECT_EQ(salesfixture::Rows({"select count(*) as N from aOutMemo a where 1=1 " + quantityFilter.text, quantityFilter.values},
                                 {"N"}),
              QStringList({"0"}));

    QList<hooks::reports::SellerSalesMemo> memos;
    HookStub memo(hooks::reports::PrintSellerSalesMemo, [&](const hooks::reports::SellerSalesMemo& m) { memos << m; });
    SysPara.ViewSeller = QStringLiteral("Y");
    run = SalesRun(QStringLiteral("业务员销售明细表"), [](RptSnapshot& s) {
        // The blanks around the name are there to be trimmed: the routine must receive 王.
        s.seller = {true, " 王 ", {}};
        s.printZero = {true, true};
        s.notFW = {true, true};
        s.kuNone = {true, true};
    });
    EXPECT_FALSE(shown(run));
    // Exactly one call is expected, and first() below needs a non-empty list.
    ASSERT_EQ(memos.size(), 1);
    const hooks::reports::SellerSalesMemo& m = memos.first();
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((QStringList{m.period, m.maker, m.reportDate, m.seller}),
              QStringList({"统计日期：2024-05-01 至 2024-05-31", "张三", "2024-06-01", "王"}));
    // printZero travels as this flag and adds nothing to the conditions.
    EXPECT_TRUE(m.onlyNonZero);
    // The service and transfer options add fixed text without question marks, so only the unit and
    // the two dates are bound. The seller is handed over in its own field and does not appear
    // here.
    EXPECT_EQ(m.conditions, " and a.ComUnit_ID = ?  and PerOut_Date between ? and ?  and b.Material_BigType<>'FW'  and "
                            "a.oBillType_ID<>2 ");
    EXPECT_EQ(m.values, QVariantList({"01", QDate(2024, 5, 1), QDate(2024, 5, 31)}));
    EXPECT_EQ(msgs.texts(), QStringList());
}

} // namespace PRADOMI_TEST_FILE
