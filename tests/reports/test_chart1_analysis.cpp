// The analyses of the charts window without the window: the tree by the parameters, each node's
// rows and shares over the small shop of chartfixture, the year and unit filters, the audit
// switches, a failing statement, and the data page's preparation of the rows.
#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

#include "chartfixture.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "reports/analysis.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace reports;

namespace {

// Runs the analyses against a test database and compares the work table dAnalysis with expected
// rows. A node's text becomes an AnalysisSpec; ComputeAnalysis fills dAnalysis from that spec and
// an AnalysisRequest, ReadAnalysisTable reads it back, and the helpers turn the values into short
// texts that are easy to compare. The table holds one analysis at a time, so a test must read its
// rows before the next computation. The tree test needs no database, while the others use a
// fixture that fills the shop data for each test.
QString num(const std::optional<double>& v)
{
    // Rounds to two places, and 'g' drops trailing zeros: 33.3333 becomes "33.33" and 20.00
    // becomes "20". An empty value becomes an empty text, so it stays distinct from a real 0.
    return v ? QString::number(std::round(*v * 100) / 100, 'g', 10) : QString();
}

// The rows that carry a value, "name=v1,v2,v3"; empty values as nothing between the commas.
QStringList valueRows(const QList<AnalysisRow>& rows, int values)
{
    // Only the first "values" columns are looked at. With three columns, 60, empty and 60 for
    // March give "3月=60,,60". A row holding a 0 is still listed, since has_value is what counts.
    QStringList out;
    for (const AnalysisRow& r : rows) {
        QStringList v;
        bool any = false;
        for (int i = 0; i < values; ++i) {
            v << num(r.value[i]);
            any = any || r.value[i].has_value();
        }
        if (any)
            out << r.typeName + QLatin1Char('=') + v.join(QLatin1Char(','));
    }
    return out;
}

AnalysisWords words(bool viewSeller = true, bool hideClient = false)
{
    AnalysisWords w;
    w.goods = QStringLiteral("商品");
    w.seller = QStringLiteral("业务员");
    w.viewSeller = viewSeller;
    w.hideClient = hideClient;
    return w;
}

AnalysisSpec specOf(const QString& node)
{
    // The caller names just the node; the first root that contains it supplies the root text. A
    // text that is in no root gives a default-built spec.
    for (const AnalysisRoot& root : AnalysisTree(words()))
        if (root.nodes.contains(node))
            return AnalysisSpecOf(root.text, node, words());
    return {};
}

} // namespace

TEST(AnalysisTreeRows, ByParameters)
{
    struct Case {
        bool viewSeller, hideClient;
        QStringList roots;
        QString lastSales;
    };
    const QStringList four{"趋势分析", "采购分析", "库存分析", "销售分析"};
    const Case cases[] = {
        {false, false, four + QStringList{"客户分析"}, "利润额"},
        {true, false, four + QStringList{"客户分析"}, "业务员销售额"},
        {true, true, four, "业务员销售额"},
    };
    for (const Case& k : cases) {
        const QList<AnalysisRoot> tree = AnalysisTree(words(k.viewSeller, k.hideClient));
        QStringList roots;
        for (const AnalysisRoot& r : tree)
            roots << r.text;
        EXPECT_EQ(roots, k.roots);
        EXPECT_EQ(tree[0].nodes, (QStringList{"进销存趋势", "现金收支", "日常费用", "商品月销售情况", "商品日销售情况"}));
        EXPECT_EQ(tree[3].nodes.last(), k.lastSales);
        // The client root is the fifth, so index 4 may be read only when it is shown. The blanks
        // inside the node texts are part of the text that must match.
        if (!k.hideClient)
            EXPECT_EQ(tree[4].nodes, (QStringList{"教育程度", "性    别", "客户类别", "客户属性", "信用等级", "省    份",
                                                  "城    市", "入会情况", "职    业", "家庭结构", "家庭月收入"}));
    }
    // Kind Root marks a text with no analysis behind it: a root itself, and also a client node
    // while the client root is hidden.
    EXPECT_EQ(AnalysisSpecOf("趋势分析", "趋势分析", words()).kind, AnalysisKind::Root);
    EXPECT_EQ(AnalysisSpecOf("客户分析", "性    别", words(true, true)).kind, AnalysisKind::Root);
}

class Analysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_EQ(chartfixture::Fill(), QString());
    }
    SchemaDatabase db;
    ScriptedMessages msgs;
};

// Each node over the fixture: the rows that carry values and their shares. Unit "01" never counts
// unit "011"; the year is the calendar year of the dates; services have no quantity.
TEST_F(Analysis, NodesRowsAndShares)
{
    // rowCount counts the rows of the table, including months with nothing in them; rows lists the
    // ones that carry a value.
    struct Case {
        const char* node;
        const char* year;
        const char* unit;
        const char* goods;
        bool inAudit, outAudit;
        int rowCount;
        QStringList rows;
    };
    // The 入库数量 cases each change one filter of the first, which has 20 in March: the audit switch
    // drops it, all units make it 27 and no year makes it 120. A year that is no number, "20x4",
    // filters like an empty one, while "0" is a year without rows. The stock figures belong
    // together: 10 in and 6 left in January, at a price of 2, give the amounts 20 and 12.
    const Case cases[] = {
        {"入库数量", "2024", "01", "", false, false, 12, {"1月=10", "3月=20"}},
        {"入库数量", "2024", "01", "", true, false, 12, {"1月=10"}},
        {"入库数量", "2024", "", "", false, false, 12, {"1月=10", "3月=27"}},
        {"入库数量", "", "01", "", false, false, 12, {"1月=10", "3月=120"}},
        {"入库数量", "20x4", "01", "", false, false, 12, {"1月=10", "3月=120"}},
        {"入库数量", "2025", "01", "", false, false, 12, {}},
        {"入库数量", "0", "01", "", false, false, 12, {}},
        {"入库金额", "2024", "01", "", false, false, 12, {"1月=20", "3月=60"}},
        {"库存数量", "2024", "01", "", false, false, 12, {"1月=6", "3月=20"}},
        {"库存金额", "2024", "01", "", false, false, 12, {"1月=12", "3月=60"}},
        {"出库数量", "2024", "01", "", false, false, 12, {"1月=2", "2月=3"}},
        {"出库数量", "2024", "01", "", false, true, 12, {"1月=2"}},
        {"销售金额", "2024", "01", "", false, false, 12, {"1月=18", "2月=18"}},
        {"利润额", "2024", "01", "", false, false, 12, {"1月=11", "2月=12"}},
        {"利润额", "2024", "01", "", false, true, 12, {"1月=11"}},
        {"进销存趋势", "2024", "01", "", false, false, 12, {"1月=20,18,12", "2月=,18,", "3月=60,,60"}},
        {"现金收支", "2024", "01", "", false, false, 12, {"1月=100,30", "3月=,40"}},
        {"日常费用", "2024", "01", "", false, false, 12, {"3月=40"}},
        {"商品月销售情况", "2024", "01", "G1", false, false, 12, {"1月=2,10,6", "2月=3,18,12"}},
        {"商品月销售情况", "2024", "01", "FW900001", false, false, 12, {"1月=,8,8"}},
        {"商品日销售情况", "2024", "01", "G1", false, false, 3, {"2024-01-10=2,10,6", "2024-02-20=3,18,12"}},
        {"业务员销售额", "2024", "01", "", false, false, 3, {"张三=18", "李四=18", "王五=20"}},
        {"性    别", "2024", "01", "", false, false, 2, {"女=2", "男=1"}},
        {"性    别", "2024", "", "", false, false, 2, {"女=3", "男=1"}},
        {"教育程度", "2024", "01", "", false, false, 2, {"本科=2", "高中=1"}},
        {"客户属性", "2024", "01", "", false, false, 2, {"批发=1", "零售=1"}},
        {"信用等级", "2024", "", "", false, false, 2, {"A=2", "B=1"}},
        {"入会情况", "2024", "", "", false, false, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.node) + " " + k.year + " " + k.unit + " " + k.goods);
        const AnalysisSpec spec = specOf(QString::fromUtf8(k.node));
        ASSERT_NE(spec.kind, AnalysisKind::Root);
        AnalysisRequest r;
        r.year = QString::fromUtf8(k.year);
        r.unit = QString::fromUtf8(k.unit);
        r.goodsId = QString::fromUtf8(k.goods);
        r.inAudit = k.inAudit;
        r.outAudit = k.outAudit;
        ASSERT_TRUE(ComputeAnalysis(spec, r)) << msgs.texts().join(QLatin1Char('|'));
        QList<AnalysisRow> rows;
        QString error;
        ASSERT_TRUE(ReadAnalysisTable(rows, error)) << error;
        EXPECT_EQ(rows.size(), k.rowCount);
        QStringList got = valueRows(rows, spec.values);
        QStringList expected = k.rows;
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        // Shares: 100 in all for a column with a total, none (or the inserted 0) without one.
        for (int v = 0; v < spec.values; ++v) {
            // For 入库数量 of 2024 the total is 10+20=30, so the shares are about 33.33 and 66.67.
            // They need not add up to exactly 100 in floating point, hence the tolerance. A year
            // without rows leaves the total at 0, and then no share may differ from 0.
            double total = 0, shares = 0;
            bool anyShare = false;
            for (const AnalysisRow& row : rows) {
                total += row.value[v].value_or(0);
                shares += row.share[v].value_or(0);
                anyShare = anyShare || (row.share[v] && *row.share[v] != 0);
            }
            if (total != 0)
                EXPECT_NEAR(shares, 100.0, 1e-9) << v;
            else
                EXPECT_FALSE(anyShare) << v;
        }
        if (QString::fromUtf8(k.node) == QStringLiteral("入库数量") && rows.size() == 12) {
            // The IDs have two digits, which keeps the calendar order when they are sorted as
            // text, with "02" before "10".
            EXPECT_EQ(rows.first().typeId, "01");
            EXPECT_EQ(rows.last().typeId, "12");
            EXPECT_EQ(rows.last().typeName, "12月");
        }
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QLatin1Char('|'));
}

// The grouped statements give what the per-month statements of the original design give (one
// correlated sub-select per month and value, the year as text and the unit as LIKE patterns), for
// filters where both mean the same: every unit, or unit "011", which no other unit ID holds.
TEST_F(Analysis, SameAsPerMonthStatements)
{
    // arg fills %1 with the date column; %Y stays for the later replace. The first and last % are
    // LIKE wildcards, so '%%Y%' becomes '%2024%', which finds the year in the date's text.
    const QString match = QStringLiteral(" where EXTRACT(MONTH from %1)=CAST(dAnalysis.TypeID as char(2)) and %1 like '%%Y%' ");
    const QString notFw = QStringLiteral(" and substring(%1 from 1 for 2)<>'FW' ");
    // Builds one UPDATE whose sub-select is evaluated for each month row. A sum over no rows is
    // null in SQL, so a month without stock entries stays empty instead of 0.
    const auto stockIn = [&](const QString& column, const QString& sum) {
        return QStringLiteral(" update dAnalysis set ") + column + QStringLiteral("=(select sum(") + sum + QStringLiteral(") from aAuditor")
               + match.arg(QStringLiteral("In_Date")) + QStringLiteral(" and ComUnit_ID like '%%U%' ")
               + notFw.arg(QStringLiteral("Material_ID")) + QStringLiteral(")");
    };
    // "services" decides whether the FW goods count: true for amounts, false for quantities.
    // "extra" takes a further condition, such as the one on a single goods number.
    const auto sales = [&](const QString& column, const QString& sum, bool services, const QString& extra = QString()) {
        return QStringLiteral(" update dAnalysis set ") + column + QStringLiteral("=(select sum(") + sum
               + QStringLiteral(") from aOutMemo a ") + match.arg(QStringLiteral("a.PerOut_Date"))
               + QStringLiteral(" and a.ComUnit_ID like '%%U%' ") + extra + (services ? QString() : notFw.arg(QStringLiteral("a.Material_ID")))
               + QStringLiteral(")");
    };
    const auto money = [&](const QString& column, const QString& table, const QString& date, const QString& sum,
                           const QString& extra) {
        return QStringLiteral(" update dAnalysis set ") + column + QStringLiteral("=(select sum(") + sum + QStringLiteral(") from ")
               + table + match.arg(date) + QStringLiteral(" and ComUnit_ID like '%%U%' ") + extra + QStringLiteral(")");
    };
    struct Case {
        QString node;
        QStringList statements;
        QString goods;
    };
    const QList<Case> cases = {
        {"入库数量", {stockIn("Type_Num", "In_Num")}, {}},
        {"入库金额", {stockIn("Type_Num", "In_Num*Unit_Price")}, {}},
        {"库存数量", {stockIn("Type_Num", "In_Num-Out_Num")}, {}},
        {"库存金额", {stockIn("Type_Num", "Unit_Price*(In_Num-Out_Num)")}, {}},
        {"出库数量", {sales("Type_Num", "a.PerOut_Num", false)}, {}},
        {"销售金额", {sales("Type_Num", "a.PerOut_Num*a.Out_UnitPrice", true)}, {}},
        {"利润额",
         {QStringLiteral(" update dAnalysis set Type_Num=(select sum(Profit_Amt) from V_aOutMemo a")
          + match.arg(QStringLiteral("a.PerOut_Date")) + QStringLiteral(" and a.ComUnit_ID like '%%U%' )")},
         {}},
        {"进销存趋势",
         {stockIn("Type_Num", "Unit_Price*In_Num"), sales("Type_Amt", "a.PerOut_Num*a.Out_UnitPrice", true),
          stockIn("Type_Amt2", "Unit_Price*(In_Num-Out_Num)")},
         {}},
        {"现金收支",
         {money("Type_Num", "aShouldGet", "sGet_Date", "sReal_Amt", " and RidMark<>'Y' "),
          money("Type_Amt", "aSupplierPay", "sPay_Date", "pReal_Amt", QString())},
         {}},
        {"日常费用", {money("Type_Num", "aSupplierPay", "sPay_Date", "pReal_Amt", " and PayType_ID=3 ")}, {}},
        {"商品月销售情况",
         {sales("Type_Num", "a.PerOut_Num", false, " and a.Material_ID='%G' "),
          sales("Type_Amt", "a.PerOut_Num*a.Out_UnitPrice", true, " and a.Material_ID='%G' "),
          sales("Type_Amt2", "a.PerOut_Num*(a.Out_UnitPrice-a.Unit_Price)", true, " and a.Material_ID='%G' ")},
         "G1"},
    };
    // EXPECT is used because ASSERT contains a plain return, which does not compile in a lambda
    // that returns a value.
    const auto table = [](int values) {
        QList<AnalysisRow> rows;
        QString error;
        EXPECT_TRUE(ReadAnalysisTable(rows, error)) << error;
        return valueRows(rows, values);
    };
    for (const Case& k : cases)
        for (const QString unit : {QString(), QStringLiteral("011")})
            for (const QString year : {QStringLiteral("2024"), QStringLiteral("2023")}) {
                SCOPED_TRACE(k.node + " " + unit + " " + year);
                const AnalysisSpec spec = specOf(k.node);
                // The statements update existing rows, so the twelve months must be there first:
                // for m=3 the ID is '03' and the name '3月'.
                ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("delete from dAnalysis")));
                for (int m = 1; m <= 12; ++m)
                    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into dAnalysis (TypeID, TypeName) values ('%1', '%2月')")
                                                       .arg(m, 2, 10, QLatin1Char('0'))
                                                       .arg(m)));
                for (QString sql : k.statements) {
                    // With an empty unit '%%U%' shrinks to '%%', which matches every unit ID; with
                    // 011 it becomes '%011%'.
                    sql.replace(QStringLiteral("%Y"), year).replace(QStringLiteral("%U"), unit).replace(QStringLiteral("%G"), k.goods);
                    ASSERT_TRUE(TMVarsSql::ExecSql(sql)) << sql;
                }
                // Must be read before ComputeAnalysis, which writes its result to the same table.
                const QStringList oracle = table(spec.values);
                AnalysisRequest r;
                r.year = year;
                r.unit = unit;
                r.goodsId = k.goods;
                ASSERT_TRUE(ComputeAnalysis(spec, r));
                // Nothing is sorted here, so the order of the rows has to agree as well.
                EXPECT_EQ(table(spec.values), oracle);
            }
}

// Counting clients without a sex under "女" leaves the client rows as they were.
TEST_F(Analysis, SexCountWritesNoClient)
{
    // Had the computation stored 女 in the client rows, the count below would fall from 2 to 0.
    ASSERT_TRUE(ComputeAnalysis(specOf(QStringLiteral("性    别")), AnalysisRequest{}));
    QString left;
    ASSERT_TRUE(TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aClient where Sex is null or Sex = ''"), left));
    EXPECT_EQ(left, "2");
}

// A statement that fails shows its error and leaves the work table empty, not half filled or
// holding the analysis before.
TEST_F(Analysis, FailingStatementLeavesNothing)
{
    // Puts rows in the work table first; otherwise the final count of 0 would also hold for a
    // table that nothing had cleared.
    ASSERT_TRUE(ComputeAnalysis(specOf(QStringLiteral("入库数量")), AnalysisRequest{}));
    AnalysisSpec broken = specOf(QStringLiteral("教育程度"));
    // The changed copy points at a table that does not exist, so the SQL itself fails while the
    // rest of the spec stays valid.
    broken.clientTable = QStringLiteral("cNoSuchTable");
    EXPECT_FALSE(ComputeAnalysis(broken, AnalysisRequest{}));
    EXPECT_FALSE(msgs.shown.isEmpty());
    QString count;
    ASSERT_TRUE(TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from dAnalysis"), count));
    EXPECT_EQ(count, "0");
}

// For the data page every empty value and share becomes 0 and the rows are numbered 1 … n.
TEST_F(Analysis, DataPageRowsNumberedAndZeroed)
{
    AnalysisRequest r;
    r.year = QStringLiteral("2024");
    r.unit = QStringLiteral("01");
    ASSERT_TRUE(ComputeAnalysis(specOf(QStringLiteral("进销存趋势")), r));
    EXPECT_EQ(PrepareAnalysisRows(), 12);
    QList<AnalysisRow> rows;
    QString error;
    ASSERT_TRUE(ReadAnalysisTable(rows, error)) << error;
    ASSERT_EQ(rows.size(), 12);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number.value_or(-1), i + 1);
        // Checks all five columns although this node fills three; the unused ones must not be
        // empty either.
        for (int v = 0; v < 5; ++v) {
            EXPECT_TRUE(rows[i].value[v].has_value());
            EXPECT_TRUE(rows[i].share[v].has_value());
        }
    }
    EXPECT_EQ(rows[1].typeName, "2月");
    // February has no stock entry, so its empty amount became 0. Sales are 18 in January and 18 in
    // February, so its share is 18/36, or 50.
    EXPECT_EQ(num(rows[1].value[0]), "0");
    EXPECT_EQ(num(rows[1].share[1]), "50");
}

} // namespace PRADOMI_TEST_FILE
