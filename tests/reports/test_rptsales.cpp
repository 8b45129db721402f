// The report centre's sales reports on the sales book: the rows of every report and of its
// options on Firebird, the SQL Server texts, the rankings' order and titles, the commission reports
// with goods "A001" and "0012", the month summary leaving zero months out, the detail's heading,
// shift and masked amounts, and no rows.
#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "reports/rowgrouping.h"
#include "reports/rptrun.h"
#include "salesfixture.h"

namespace PRADOMI_TEST_FILE {

using reports::RptRun;
using reports::RptSnapshot;
using salesfixture::SalesRun;

// An empty subclass is enough: it gives these tests a suite name of their own, and gtest builds a
// fresh SalesBook fixture for each of them, so the rows one test changes or the rights it takes
// away are set up anew by the base.
class RptSales : public salesfixture::SalesBook {};

// Every sales report over 本店's May, as the book's comments count them (L1 … L11).
TEST_F(RptSales, RowsPerReport)
{
    // These lists name the fields to read and their order. An expected row is the texts of those
    // fields joined by "|", so adding or moving a field here means rewriting the rows of each case
    // that uses the list.
    const QStringList rank{"Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "PerOut_Num", "CurOut_Amt"};
    const QStringList earn{"PerOut_Date", "OShould_Amt", "OReal_Amt", "Owe_Amt", "FitPrice"};
    const QStringList detail{"PerOut_Date", "StorePos_Name", "Material_ID", "Material_Pattern", "Out_UnitPrice", "PerOut_Num",
                             "Out_Amt", "Client_Name"};
    const QStringList summary{"Material_ID", "Material_Name", "Out_UnitPrice", "PerOut_Num", "CurOut_Amt"};
    const QStringList month{"PerOut_Date", "Material_Name", "MaterialBigType_Name", "Out_UnitPrice", "PerOut_Num", "CurOut_Amt"};
    const QStringList returns{"StorePos_Name", "Material_ID", "PerOut_Date", "PerOut_Num", "CurOut_Amt", "Client_Name", "Out_Name",
                              "OutRemark"};
    const QStringList agentSum{"ComUnit_ID", "MaterialBigType_Name", "CurIn_Amt", "PerOut_Num", "Remain_Num", "CurOut_Amt"};
    const QStringList agentMemo{"MaterialBigType_Name", "Material_Name", "Create_Addr", "CurIn_Amt", "PerOut_Num", "Remain_Num",
                                "CurOut_Amt"};
    // The first flag of an option says that it is shown, the second that it is ticked. Both have
    // to be true for the option to count, as the case of the hidden shift with {false, true}
    // shows.
    const auto on = [](reports::RptOption& o) { o = {true, true}; };
    // The cases are aggregate-initialised, so the order of the members matters. audit stands last
    // with a default so that a case can leave it out.
    struct Case {
        const char* name;
        const char* report;
        // Left as {} for a report run with the options SalesRun starts from.
        std::function<void(RptSnapshot&)> adjust;
        QStringList fields;
        // Compared as a list, so the order of the rows is checked together with their contents.
        QStringList rows;
        bool audit = false;  // NeedAudit "Y"
    };
    // The amounts follow from the detail rows. A001 sells 1 at 9 and 2 at 10, giving 3 and 29. G1
    // sells 1 at 8 on 10 May and takes 1 back on 20 May, giving 0 and 0. Leaving transfers out
    // removes the sale of the 10th but keeps the return, so G1 turns to -1 and -8 and passes the
    // zero filter that would otherwise drop it. The same line explains why the performance of 10
    // May falls from 28 to 20.
    const QList<Case> cases = {
        {"ranking by quantity", "商品销售排行榜", {}, rank,
         {"12|普通丙|西药|盒|4|20", "0012|代销乙|中药|瓶|3|120", "A001|代销甲|西药|盒|3|29", "FW01|上门服务|服务|盒|1|30",
          "G1|阿莫西林|西药|盒|0|0"}},
        {"ranking by amount", "商品销售排行榜", [](RptSnapshot& s) { s.sortByAmount = true; }, rank,
         {"0012|代销乙|中药|瓶|3|120", "FW01|上门服务|服务|盒|1|30", "A001|代销甲|西药|盒|3|29", "12|普通丙|西药|盒|4|20",
          "G1|阿莫西林|西药|盒|0|0"}},
        {"ranking without zero, services and transfers", "商品销售排行榜",
         [&](RptSnapshot& s) { on(s.printZero), on(s.notFW), on(s.kuNone); }, rank,
         {"12|普通丙|西药|盒|4|20", "0012|代销乙|中药|瓶|3|120", "A001|代销甲|西药|盒|3|29", "G1|阿莫西林|西药|盒|-1|-8"}},
        {"ranking of a big class", "商品销售排行榜", [](RptSnapshot& s) { s.big = {true, "XY", "西药"}; }, rank,
         {"12|普通丙|西药|盒|4|20", "A001|代销甲|西药|盒|3|29", "G1|阿莫西林|西药|盒|0|0"}},
        {"ranking of audited lines", "商品销售排行榜", [&](RptSnapshot& s) { on(s.printZero); }, rank,
         {"12|普通丙|西药|盒|4|20", "A001|代销甲|西药|盒|3|29", "FW01|上门服务|服务|盒|1|30"}, true},
        {"performance by day", "销售业绩表", {}, earn,
         {"2024-05-03|149|129|20|22", "2024-05-10|28|28|0|6", "2024-05-20|22|22|0|-2"}},
        {"performance without services and transfers", "销售业绩表", [&](RptSnapshot& s) { on(s.notFW), on(s.kuNone); }, earn,
         {"2024-05-03|149|129|20|22", "2024-05-10|20|20|0|4", "2024-05-20|-8|-8|0|-2"}},
        {"detail", "销售明细表", {}, detail,
         {"2024-05-03|一号库|A001|10粒|9|1|9|客户甲", "2024-05-03|一号库|A001|10粒|10|2|20|客户甲",
          "2024-05-03|二号库|0012|500g|40|3|120|客户乙", "2024-05-10|一号库|12|1x10|5|4|20|客户甲",
          "2024-05-10|一号库|G1|0.25g|8|1|8|客户乙", "2024-05-20|一号库|FW01|次|30|1|30|客户甲",
          "2024-05-20|一号库|G1|0.25g|8|-1|-8|客户乙"}},
        {"detail of a store and a client", "销售明细表",
         [](RptSnapshot& s) { s.store = {true, "1", "一号库"}, s.client = {true, "K02", "客户乙"}; }, detail,
         {"2024-05-10|一号库|G1|0.25g|8|1|8|客户乙", "2024-05-20|一号库|G1|0.25g|8|-1|-8|客户乙"}},
        {"detail of a shift", "销售明细表",
         [&](RptSnapshot& s) { on(s.workTime), s.beginHour = 10, s.endHour = 14; }, detail,
         {"2024-05-10|一号库|12|1x10|5|4|20|客户甲", "2024-05-10|一号库|G1|0.25g|8|1|8|客户乙"}},
        {"a shift left ticked but hidden limits nothing", "销售明细表",
         [](RptSnapshot& s) { s.workTime = {false, true}, s.beginHour = 10, s.endHour = 10, s.client = {true, "K02", "客户乙"}; },
         detail,
         {"2024-05-03|二号库|0012|500g|40|3|120|客户乙", "2024-05-10|一号库|G1|0.25g|8|1|8|客户乙",
          "2024-05-20|一号库|G1|0.25g|8|-1|-8|客户乙"}},
        {"summary by goods and price", "销售情况汇总表", {}, summary,
         {"0012|代销乙|40|3|120", "12|普通丙|5|4|20", "A001|代销甲|9|1|9", "A001|代销甲|10|2|20", "FW01|上门服务|30|1|30",
          "G1|阿莫西林|8|0|0"}},
        {"summary without zero", "销售情况汇总表", [&](RptSnapshot& s) { on(s.printZero); }, summary,
         {"0012|代销乙|40|3|120", "12|普通丙|5|4|20", "A001|代销甲|9|1|9", "A001|代销甲|10|2|20", "FW01|上门服务|30|1|30"}},
        // March nets to zero and May's 阿莫西林 too (a sale and its return): both left out; June's
        // G1 and G2, alike by name, class, unit and pattern, make one row.
        {"months of the year", "销售情况月份汇总表", {}, month,
         {"2024-05|上门服务|服务|30|1|30", "2024-05|代销乙|中药|40|3|120", "2024-05|代销甲|西药|9|1|9",
          "2024-05|代销甲|西药|10|2|20", "2024-05|普通丙|西药|5|4|20", "2024-06|阿莫西林|西药|8|6|48"}},
        {"months without services and transfers", "销售情况月份汇总表", [&](RptSnapshot& s) { on(s.notFW2), on(s.kuNone2); },
         month,
         {"2024-05|代销乙|中药|40|3|120", "2024-05|代销甲|西药|9|1|9", "2024-05|代销甲|西药|10|2|20",
          "2024-05|普通丙|西药|5|4|20", "2024-05|阿莫西林|西药|8|-1|-8", "2024-06|阿莫西林|西药|8|6|48"}},
        {"months of another year", "销售情况月份汇总表", [](RptSnapshot& s) { s.year = 2023; }, month, {}},
        {"returns shown positive", "销售退货清单", {}, returns, {"一号库|G1|2024-05-20|1|8|客户乙|赵六|破损"}},
        {"returns of another store", "销售退货清单", [](RptSnapshot& s) { s.store = {true, "2", "二号库"}; }, returns, {}},
        // "0012" counts its own 15 in stock, never the 100 of goods "12"; 分店's 50 of A001 stay out.
        {"commission summary", "代销商品销售汇总表", {}, agentSum, {"01|中药|45|3|15|120", "01|西药|18|3|12|29"}},
        {"commission detail", "代销商品销售明细表", {}, agentMemo, {"中药|代销乙|北京|45|3|15|120", "西药|代销甲|上海|18|3|12|29"}},
        {"commission detail of a store", "代销商品销售明细表", [](RptSnapshot& s) { s.store = {true, "1", "一号库"}; }, agentMemo,
         {"西药|代销甲|上海|18|3|12|29"}},
        {"commission of audited lines", "代销商品销售汇总表", {}, agentSum, {"01|西药|18|3|12|29"}, true},
    };
    // Each case builds a run of its own, so options set by one adjust function do not reach the
    // next. The traced name tells which case a failed comparison belongs to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SysPara is shared by all cases, so the setting is written on each pass, for "N" as well
        // as "Y". Otherwise the audited ranking would leave its filter on for the performance
        // cases after it. It has to be set before SalesRun builds the run.
        SysPara.NeedAudit = c.audit ? QStringLiteral("Y") : QStringLiteral("N");
        // The report names are narrow UTF-8 literals, hence fromUtf8; a Latin-1 conversion would
        // give a name that matches no report.
        EXPECT_EQ(rowsOf(SalesRun(QString::fromUtf8(c.report), c.adjust), c.fields), c.rows);
    }
}

// Grouping the lines before joining the names gives the rows of grouping the joined lines, with
// every option on and with none (the having over the merged goods of the month summary included).
TEST_F(RptSales, SameRowsAsTheJoinedGrouping)
{
    // Used by the detail alone, the one statement here that prints StorePos_Name. The join needs
    // the unit as well as the store number.
    const QString store = QStringLiteral(" left join aStorePos f on f.StorePos_ID = a.OStorePos_ID and a.ComUnit_ID=f.ComUnit_ID ");
    // The sum is rounded to three decimals before it is compared, so a remainder such as 0.0004
    // counts as zero and the goods are dropped.
    const QString having = QStringLiteral(" having(cast(sum(a.PerOut_Num) as numeric(18,3)))<>0 ");
    // A piece holds its text together with the values for its placeholders, so adding pieces keeps
    // the "?" marks and the values in the same order. The transfer filter is built here from
    // kuNone; the month summary does not use this function because its options are notFW2 and
    // kuNone2.
    const auto filter = [](const RptRun& r) {
        const reports::RptPieces& p = r.pieces;
        return p.unitFilter + p.outAuditFilter + p.outStoreFilter + p.outRange + p.noServiceFilter + reports::TransferFilter(r.snap.kuNone);
    };
    // Each entry gives a report, the fields to compare and its statement in the plain form: names
    // joined to the lines first, grouping over the joined result. That form serves as the
    // reference for the report's own statement, which groups first.
    const QList<salesfixture::JoinedCase> cases = {
        {"商品销售排行榜", {"ComUnit_ID", "Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                            "PerOut_Num", "CurOut_Amt"},
         [&](const RptRun& r) {
             // Zero goods are dropped by a having on the sum, so a sale of 1 and a return of 1
             // cancel out and the goods disappear, although neither line is zero.
             return "select a.ComUnit_ID,a.Material_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,"
                    "sum(a.PerOut_Num) as PerOut_Num, sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt"
                    + salesfixture::kJoinedLines + " where 1=1 " + filter(r)
                    + " group by a.ComUnit_ID,MaterialBigType_Name,a.Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern "
                    + (r.snap.printZero.on() ? having : QString());
         }},
        {"销售明细表", {"ComUnit_ID", "OStorePos_ID", "StorePos_Name", "Material_ID", "Material_Name", "MaterialBigType_Name",
                       "MaterialUnit_Name", "Material_Pattern", "PerOut_Date", "PerOut_Num", "Out_UnitPrice", "Out_Amt", "Client_Name"},
         [&](const RptRun& r) {
             // Here the zero option tests the quantity of a single line in the where clause, not
             // the sum of a group. A sale and its return therefore both stay in the detail, while
             // the ranking drops their goods.
             return "select a.ComUnit_ID,a.OStorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name, c.MaterialBigType_Name,"
                    "e.MaterialUnit_Name,b.Material_Pattern,a.PerOut_Date,sum(a.PerOut_Num) as PerOut_Num,a.Out_UnitPrice,"
                    "sum(a.PerOut_Num*a.Out_UnitPrice) as Out_Amt,a.Client_Name"
                    + salesfixture::kJoinedLines + store + " where 1=1 " + filter(r) + (r.snap.printZero.on() ? " and a.PerOut_Num<>0 " : "")
                    + " group by a.ComUnit_ID,a.OStorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,c.MaterialBigType_Name,"
                      "e.MaterialUnit_Name,b.Material_Pattern,a.PerOut_Date,a.Out_UnitPrice,a.Client_Name";
         }},
        {"销售情况汇总表", {"ComUnit_ID", "Material_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                            "Out_UnitPrice", "PerOut_Num", "CurOut_Amt"},
         [&](const RptRun& r) {
             // The price is part of the grouping, so goods sold at two prices make two rows: A001
             // gives one at 9 and one at 10. The zero test then applies to each price separately.
             return "select a.ComUnit_ID,a.Material_ID,b.Material_Name, c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern, "
                    "a.Out_UnitPrice,sum(a.PerOut_Num) as PerOut_Num, sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt"
                    + salesfixture::kJoinedLines + " where 1=1 " + filter(r)
                    + " group by a.ComUnit_ID,MaterialBigType_Name,a.Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,"
                      "Out_UnitPrice "
                    + (r.snap.printZero.on() ? having : QString());
         }},
        {"销售情况月份汇总表", {"ComUnit_ID", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                                "Out_UnitPrice", "PerOut_Date", "PerOut_Num", "CurOut_Amt"},
         [&](const RptRun& r) {
             // Seven characters of the date give year and month, such as 2024-05. The same
             // expression must stand in the select list and in the group by, so it is built once.
             const QString month = r.lang.DateToCharSql(7, "a.PerOut_Date");
             // This statement cannot take the common filter: it covers the whole year of the
             // snapshot in place of the start and end dates, and reads the second pair of options.
             // Its having is added whether or not printZero is on. Material_ID is missing from the
             // grouping, so goods alike in name, class, unit, pattern and price are merged before
             // the zero test.
             return "select a.ComUnit_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,a.Out_UnitPrice,"
                    + month + " as PerOut_Date,sum(a.PerOut_Num) as PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt"
                    + salesfixture::kJoinedLines + " where 1=1 and "
                    + reports::SqlPiece{r.lang.DatePartSql("yyyy", "a.PerOut_Date") + "=? ", {r.snap.year}}
                    + r.pieces.unitFilter + r.pieces.outAuditFilter
                    + (r.snap.notFW2.on() ? " and b.Material_BigType<>'FW' " : "") + reports::TransferFilter(r.snap.kuNone2)
                    + " group by a.ComUnit_ID,MaterialBigType_Name," + month
                    + ",Material_Name,MaterialUnit_Name,Material_Pattern,Out_UnitPrice" + having;
         }},
    };
    const auto on = [](reports::RptOption& o) { o = {true, true}; };
    // The statements are compared under two settings: the empty adjustment, and the one below with
    // the options ticked and a class and a store chosen.
    expectSameRowsAsJoined(
        cases,
        {},
        [&](RptSnapshot& s) {
            // Both pairs of options are set because the month summary reads notFW2 and kuNone2 and
            // the other reports notFW and kuNone. Setting one pair would leave part of the reports
            // without these filters.
            on(s.printZero), on(s.notFW), on(s.kuNone), on(s.notFW2), on(s.kuNone2);
            s.big = {true, "XY", "西药"};
            s.store = {true, "1", "一号库"};
        });
}

// The reports read in parts (their groups, the names joined in the model, the month summary then
// grouped by the names in code) give the fields, rows, values and order of their plain statements,
// under each option.
TEST_F(RptSales, ReadInPartsAsTheirStatements)
{
    const auto on = [](reports::RptOption& o) { o = {true, true}; };
    // No expected rows are held here: the report's own single statement supplies them at run time.
    struct Case {
        const char* name;
        const char* report;
        std::function<void(RptSnapshot&)> adjust;
        bool audit = false;
    };
    // The year without lines is the one case meant to be empty, and the last check of the loop
    // finds it by this name, so renaming it means changing that check too.
    const QList<Case> cases = {
        {"every line of the year", "销售情况月份汇总表", {}},
        {"without services and transfers", "销售情况月份汇总表", [&](RptSnapshot& s) { on(s.notFW2), on(s.kuNone2); }},
        {"audited lines", "销售情况月份汇总表", {}, true},
        {"a year without lines", "销售情况月份汇总表", [](RptSnapshot& s) { s.year = 2023; }},
        {"every customer", "客户购物汇总表", {}},
        {"a store and a big class without services and transfers", "客户购物汇总表",
         [&](RptSnapshot& s) {
             on(s.notFW), on(s.kuNone);
             s.big = {true, "XY", "西药"};
             s.store = {true, "1", "一号库"};
         }},
        {"audited lines of a customer", "客户购物汇总表", [](RptSnapshot& s) { s.client = {true, "K02", "客户乙"}; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SysPara.NeedAudit = c.audit ? QStringLiteral("Y") : QStringLiteral("N");
        const RptRun run = SalesRun(QString::fromUtf8(c.report), c.adjust);
        const reports::ReportRow* row = reports::FindReport(run.snap.reportName, run.goodsWord, run.sellerWord);
        // A report without a read function would have no reading in parts to compare, so the test
        // stops here. It also guards the uses of row below.
        ASSERT_TRUE(row && row->read);
        printing::TDataRows parts, plain;
        // The same run is read twice, first through the parts and then through the whole
        // statement, so both readings have the same filters and values.
        ASSERT_TRUE(reports::ReadReportRows(run, *row, parts));
        const reports::SqlPiece statement = row->query(run);
        ASSERT_TRUE(printing::ReadRows(statement.text, statement.values, plain));
        // The field lists need a check of their own: the next comparison reads both sides by
        // plain.Fields and so would not notice fields in another order.
        EXPECT_EQ(parts.Fields, plain.Fields);
        EXPECT_EQ(salesfixture::Texts(parts, plain.Fields), salesfixture::Texts(plain, plain.Fields));
        // Two empty results would agree with each other and prove nothing. This demands rows in
        // each case but the one without lines.
        EXPECT_EQ(parts.count() == 0, QString::fromUtf8(c.name) == QStringLiteral("a year without lines"));
    }
}

// Values ordered in code as the engine orders them: nulls first, trailing blanks not counting
// (a blank still after a tab), a character beyond the basic plane after the full-width forms.
TEST_F(RptSales, ValuesOrderedInCodeAsTheEngineOrders)
{
    // The samples sit where simple comparisons go wrong. The character U+20000 is stored in a
    // QString as the two units D840 and DC00, both below the full-width bracket at FF08, so
    // comparing unit by unit would put it first, while its code point belongs after the bracket.
    // "ab " has to equal "ab", and "ab  x" has blanks that do count because a letter follows them.
    const QStringList texts{"ab", "ab ", "ab\t", "ab!", "a", "", "B", "b", "药", "（", "\U00020000", "z", "ab  x"};
    // The first select of the union gives the column its name x, which Rows reads below, and
    // supplies the null.
    QStringList parts{"select cast(null as varchar(20)) as x from rdb$database"};
    QVariantList values;
    // A typed null stands first, to match the null row of the statement. From here on mine must
    // receive the same values as the query.
    QList<QVariant> mine{QVariant(QMetaType(QMetaType::QString))};
    for (const QString& t : texts) {
        // The cast gives the parameter its type, which Firebird cannot infer for a bare "?" in a
        // select list. union all is needed below, since a plain union would merge "ab" and "ab ".
        parts << "select cast(? as varchar(20)) from rdb$database";
        values << t;
        mine << t;
    }
    const QStringList engine = salesfixture::Rows({parts.join(" union all ") + " order by 1", values}, {"x"});
    // CompareAsEngine returns a sign, so testing for less than zero gives the strict order a sort
    // requires. Values that compare equal keep the order in which they were added.
    std::stable_sort(mine.begin(), mine.end(), [](const QVariant& a, const QVariant& b) { return reports::CompareAsEngine(a, b) < 0; });
    QStringList ordered;
    for (const QVariant& v : mine)
        ordered << v.toString().trimmed();
    // Trimming turns "ab", "ab " and "ab\t" into the same text, and the null and "" as well, so
    // the order within those groups does not show in this comparison. The direct checks below
    // cover the blanks and the tab.
    EXPECT_EQ(ordered, engine);
    EXPECT_EQ(reports::CompareAsEngine(QString("ab"), QString("ab  ")), 0);
    // The shorter text counts as padded with blanks: a tab (9) is then compared with a blank (32),
    // so the longer text comes first.
    EXPECT_LT(reports::CompareAsEngine(QString("ab\t"), QString("ab")), 0);
    // A null sorts before a negative number too, so it is not treated as zero.
    EXPECT_LT(reports::CompareAsEngine(QVariant(QMetaType(QMetaType::Double)), -1.5), 0);
    // A double against an int: numbers of different types are compared by value.
    EXPECT_LT(reports::CompareAsEngine(-1.5, 2), 0);
}

// The commission work table keeps the goods numbers as text, each with its own stock.
TEST_F(RptSales, CommissionKeepsGoodsNumbersAsText)
{
    // This run fills rStatTmp, which the next check reads directly, so it has to come first. The
    // summary has two rows, one for each of the two classes.
    ASSERT_EQ(rowsOf(SalesRun(QStringLiteral("代销商品销售汇总表")), {"ComUnit_ID"}).size(), 2);
    // Amt_3 holds the stock. Kept as a number, "0012" would come back as 12 and could no longer be
    // told from goods "12".
    EXPECT_EQ(salesfixture::Rows({QStringLiteral("select Item_ID, Amt_3 from rStatTmp order by Item_ID"), {}}, {"Item_ID", "Amt_3"}),
              QStringList({"0012|15", "A001|12"}));
}

// What differs on SQL Server: the clearing word of the work table, the month text, the month part
// and the quantity cast. No typed value enters the text.
TEST_F(RptSales, SqlServerTexts)
{
    // The run is built as usual and its language swapped afterwards. That works because the report
    // asks run.lang for its texts when query or fill is called. The resulting statements are only
    // compared as text, not executed.
    const auto sqlServer = [](const char* report, const std::function<void(RptSnapshot&)>& adjust = {}) {
        RptRun run = SalesRun(QString::fromUtf8(report), adjust);
        run.lang = TSQLLang::forBackEnd(false);
        return run;
    };
    const RptRun months = sqlServer("销售情况月份汇总表");
    const reports::SqlPiece m = reports::FindReport(months.snap.reportName, "商品", "业务员")->query(months);
    // The inner query groups by goods, price and month, so all dates of a group lie in one month
    // of one year, and the earliest of them is enough for the month text: 2024-05-03 gives
    // 2024-05. The outer query merges goods with the same names and tests for zero after that. The
    // comparison is exact, down to the double blanks left where pieces meet.
    EXPECT_EQ(m.text,
              "select g.ComUnit_ID,b.Material_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,g.Out_UnitPrice,"
              " convert(char(7),g.FirstDay,21)  as PerOut_Date,sum(g.PerOut_Num) as PerOut_Num,sum(g.CurOut_Amt) as CurOut_Amt"
              " from (select a.ComUnit_ID,a.Material_ID,a.Out_UnitPrice,min(a.PerOut_Date) as FirstDay,sum(a.PerOut_Num) as "
              "PerOut_Num,sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt from aOutMemo a where 1=1  and a.PerOut_Date>=? and "
              "a.PerOut_Date<?  and a.ComUnit_ID = ?  group by a.ComUnit_ID,a.Material_ID,a.Out_UnitPrice, "
              "datepart(mm,a.PerOut_Date) ) g  left join aMaterial b on b.Material_ID=g.Material_ID left join cMaterialBigType c "
              "on c.MaterialBigType_ID=b.Material_BigType left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit  group "
              "by g.ComUnit_ID,c.MaterialBigType_Name, convert(char(7),g.FirstDay,21) ,b.Material_Name,e.MaterialUnit_Name,"
              "b.Material_Pattern,g.Out_UnitPrice having(cast(sum(g.PerOut_Num) as numeric(18,3)))<>0  order by 1,7,2,6 ");
    // The year becomes a half-open range, from 1 January 2024 up to but not including 1 January
    // 2025, so a line with a time on 31 December still counts. The values follow the order of the
    // placeholders, with the unit last.
    EXPECT_EQ(m.values, QVariantList({QDate(2024, 1, 1), QDate(2025, 1, 1), "01"}));

    const RptRun ranking = sqlServer("商品销售排行榜", [](RptSnapshot& s) { s.printZero = {true, true}; });
    const reports::SqlPiece r = reports::FindReport(ranking.snap.reportName, "商品", "业务员")->query(ranking);
    // The having stands inside the grouped subquery g, so goods summing to zero are gone before
    // the names are joined.
    EXPECT_TRUE(r.text.contains(" group by a.ComUnit_ID,a.Material_ID having(cast(sum(a.PerOut_Num) as numeric(18,3)))<>0 ) g "))
        << qPrintable(r.text);
    EXPECT_EQ(r.values, QVariantList({"01", QDate(2024, 5, 1), QDate(2024, 5, 31)}));

    const RptRun agent = sqlServer("代销商品销售明细表", [](RptSnapshot& s) { s.store = {true, "1", "一号库"}; });
    QStringList batch;
    QVariantList values;
    // fill returns the statements for the work table without running them, so the batch can be
    // read here although it is written for the other engine.
    const SaveBatch fill = reports::FindReport(agent.snap.reportName, "商品", "业务员")->fill(agent);
    for (const SaveBatch::Statement& st : fill.statements()) {
        batch << st.sql;
        values += st.values;
    }
    // The order of the batch matters: the table is emptied, then the insert writes the goods with
    // a stock of 0, then the update looks up the stock through the keys just inserted. The chosen
    // store limits the sales in the insert but not the stock in the update.
    EXPECT_EQ(batch,
              QStringList({" truncate table rStatTmp",
                           "insert into rStatTmp(ComUnit_ID,Item_ID,Amt_1,Amt_2,Amt_3,Amt_4) select a.ComUnit_ID,a.Material_ID,"
                           "sum(a.PerOut_Num*a.Unit_Price),sum(a.PerOut_Num),0,sum(a.PerOut_Num*a.Out_UnitPrice) from aOutMemo a "
                           "left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 and b.IsAgentSale='是'  and "
                           "a.ComUnit_ID = ?  and a.OStorePos_ID = ?  and PerOut_Date between ? and ?  group by "
                           "a.ComUnit_ID,a.Material_ID",
                           "update rStatTmp set Amt_3=(select sum(a.In_Num-a.Out_Num) from aAuditor a where "
                           "a.ComUnit_ID=rStatTmp.ComUnit_ID and a.Material_ID=rStatTmp.Item_ID)"}));
    // All four values belong to the insert; the other two statements have no placeholders.
    EXPECT_EQ(values, QVariantList({"01", "1", QDate(2024, 5, 1), QDate(2024, 5, 31)}));
}

// The rankings' titles by their order; the detail's heading with its store, period and shift, its
// amounts masked without the retail-price right; the layouts' page counts.
TEST_F(RptSales, LayoutsShown)
{
    struct Case {
        const char* report;
        std::function<void(RptSnapshot&)> adjust;
        QList<QPair<QString, QString>> labels;  // item, text on page 1
    };
    // PlaceMaterial_ID on page 1 shows which goods lead the ranking, so it proves the order
    // together with the title: "12" leads with 4 pieces, "0012" with an amount of 120.
    const QList<Case> cases = {
        {"商品销售排行榜", {}, {{"lTitle", "商品销售数量排行榜"}, {"lPerOut_Date1", "统计日期：2024-05-01 至 2024-05-31"},
                                 {"lStorePos_Name", "所有仓库"}, {"Placexh", "1"}, {"PlaceMaterial_ID", "12"}}},
        {"商品销售排行榜", [](RptSnapshot& s) { s.sortByAmount = true; },
         {{"lTitle", "商品销售金额排行榜"}, {"PlaceMaterial_ID", "0012"}}},
        {"销售明细表",
         [](RptSnapshot& s) {
             s.store = {true, "1", "一号库"};
             s.workTime = {true, true};
             s.beginHour = 8;
             s.endHour = 12;
         },
         {{"lComName2", "单位名称：本店"}, {"lRptMan2", "制表人：张三"}, {"lRptDate2", "制表日期：2024-06-01"},
          {"lPerOut_Date", "统计日期：2024-05-01 至 2024-05-31  班次：从 8 时 至 12 时"}, {"lStorePos_Name", "仓库：一号库"},
          {"lTolPage2", " / 共 1 页"}}},
        {"销售情况月份汇总表", {}, {{"lComName2", "单位名称：本店"}, {"lRptMan2", "制表人：张三"}}},
        {"代销商品销售明细表", {}, {{"lComName1", "单位名称：本店"}, {"lDate1", "统计日期：2024-05-01 至 2024-05-31"},
                                  {"AgentMaterial_Name", "代销乙"}}},
        {"销售退货清单", {}, {{"lStatDate1", "统计日期：2024-05-01 至 2024-05-31"}, {"lStorePos_Name2", "所有仓库"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        RptRun run = SalesRun(QString::fromUtf8(c.report), c.adjust);
        const printing::TReport* r = shown(run);
        // shown gives null when no layout was opened, so the test has to stop before the labels
        // are read.
        ASSERT_TRUE(r);
        for (const auto& [item, text] : c.labels)
            EXPECT_EQ(r->Pages().text(1, item), text) << qPrintable(item);
    }

    // Without P2 the detail prints its prices and amounts as "*", quantities as they are.
    CurOperator.Power_P2 = false;
    // Store 2 has a single line in May, 3 of "0012" at 40, so each column below holds exactly one
    // text.
    RptRun run = SalesRun(QStringLiteral("销售明细表"), [](RptSnapshot& s) { s.store = {true, "2", "二号库"}; });
    const printing::TReport* r = shown(run);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Pages().texts(1, "MDateOut_UnitPrice"), QStringList({"*"}));
    EXPECT_EQ(r->Pages().texts(1, "MDateOut_Amt"), QStringList({"*"}));
    EXPECT_EQ(r->Pages().texts(1, "MDatePerOut_Num"), QStringList({"3"}));
    // Checked at the end, so it covers all the layouts shown in this test.
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Four reports of different kinds, the commission summary with its work table among them, end in
// the same message and open no layout.
TEST_F(RptSales, NoRows)
{
    for (const char* report : {"销售明细表", "销售退货清单", "代销商品销售汇总表", "商品销售排行榜"}) {
        SCOPED_TRACE(report);
        // Without this the message of the report before would still be in the list and the exact
        // comparison below would fail.
        msgs.clear();
        // The period is one day on which the book has no sales; start and end have to move
        // together, or May would still be in range.
        RptRun run = SalesRun(QString::fromUtf8(report), [](RptSnapshot& s) { s.start = s.end = QDate(2024, 4, 1); });
        EXPECT_FALSE(shown(run));
        EXPECT_EQ(msgs.texts(), QStringList({"没有满足条件的记录！"}));
    }
}

} // namespace PRADOMI_TEST_FILE
