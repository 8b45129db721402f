// The purchase and stock lists of the report centre on a small stock book: their rows per panel
// setting on Firebird (and the same rows as the plain statements over the lines with the names
// joined at once), their SQL Server texts, the layouts they open (heading, store label, masks, no
// rows) and the three routines they hand over to, with the run's filter bound.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/hooks/reports.h"
#include "core/hooks/stockreport.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "reports/rptrun.h"
#include "stockfixture.h"
#include "support/hookstub.h"
#include "support/qtprint.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using reports::RptRun;
using reports::RptSnapshot;
using reports::SqlPiece;

namespace {

// Turns a database value into text that can be compared. The checks run from null down: a null is
// spelled out so that it differs from an empty string, and whatever no branch catches is trimmed,
// so padding in fixed-width columns doesn't count.
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("null");
    // Only the day is kept, so a line booked at some hour of 3 May reads 2024-05-03 and the
    // expected rows need no times.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    // Ten significant digits hide binary rounding and drop trailing zeros: 20.0 becomes "20" and
    // 2.5 stays "2.5". This is why the expected rows hold no fixed decimals.
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 10);
    return v.toString().trimmed();
}

// Gives one text per row, its cells in the order of the given fields and joined with a bar, as in
// "2024-05-03|一号库|G1|10|20". The row order is kept, so a caller that doesn't care about order has
// to sort the result itself.
QStringList rowTexts(const printing::TDataRows& rows, const QStringList& fields)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << cellText(rows.value(r, f));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Runs a statement with its bound values. A failed read marks the test as failed and prints the
// SQL text, but the test goes on with whatever rows there are.
printing::TDataRows read(const SqlPiece& sql)
{
    printing::TDataRows rows;
    EXPECT_TRUE(printing::ReadRows(sql.text, sql.values, rows)) << qPrintable(sql.text);
    return rows;
}

// Finds the report's entry by name. The tests call its query on a run to get the statement
// directly, without going through DispatchReport and a layout.
const reports::ReportRow& rowOf(const QString& name)
{
    const reports::ReportRow* row = reports::FindReport(name, QStringLiteral("商品"), QStringLiteral("业务员"));
    EXPECT_TRUE(row) << qPrintable(name);
    return *row;
}

// Leaves out goods whose code starts with FW. The arguments come from the run's dialect:
// "a.Material_ID,1,2" for SQL Server and "a.Material_ID from 1 for 2" for Firebird, so the same
// condition works on both.
QString notFW(const RptRun& run)
{
    return QStringLiteral(" and substring(") + run.lang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

// Left joins keep a line whose goods, class, unit or store has no entry; its name is then null
// instead of the line being lost. A store is matched on unit and store code together, since the
// code alone could match another unit's store. The filter pieces refer to the lines by alias a, so
// that alias must stay.
const QString kJoins = QStringLiteral(
    " from aAuditor a left join aMaterial b on a.Material_ID=b.Material_ID"
    " left join cMaterialBigType c on b.Material_BigType = c.MaterialBigType_ID"
    " left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit"
    " left join aStorePos f on f.StorePos_ID = a.StorePos_ID and a.ComUnit_ID=f.ComUnit_ID ");

// The lists read the plain way: every line joined to its names, then filtered and grouped.
SqlPiece plainStatement(const RptRun& run)
{
    const reports::RptPieces& p = run.pieces;
    const QString name = run.snap.reportName;
    // The remaining quantity is kept as an expression because it is needed in the select list, in
    // the case and in having, where a column alias can't be relied on in both dialects.
    const QString left = QStringLiteral("sum(a.In_Num-a.Out_Num)");
    // The above-zero setting replaces the non-zero condition instead of joining it: a statement
    // takes one having clause, and a quantity above zero is already not zero.
    const QString positive = run.snap.notPrnLessZero.on() ? QStringLiteral(" having ") + left + QStringLiteral(">0 ")
                                                          : p.nonZeroHaving;
    // The stock lists take no date range here, because what remains is the sum over the lines of
    // every date. The pieces carry their bound values with them, so the order of joining must
    // match the order of the marks in the text.
    const SqlPiece stock = p.unitFilter + p.inAuditFilter + p.inStoreFilter + notFW(run);
    // One row per booked line, with no grouping. With printZero ticked, lines of quantity 0 are
    // dropped, while negative ones stay: the return of -2 at price 2 is listed as -2 with the
    // amount -4.
    if (name == QStringLiteral("入库明细表"))
        return QStringLiteral("select a.ComUnit_ID,a.In_Date,a.StorePos_ID,f.StorePos_Name,a.Supplier_Com,a.Material_ID,"
                              "b.Material_Name,b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                              "b.Material_Pattern,a.In_Num,a.Unit_Price,(a.Unit_Price*a.In_Num) as In_Amt")
               + kJoins + QStringLiteral(" where 1=1 ") + p.unitFilter + p.inAuditFilter
               + (run.snap.printZero.on() ? QStringLiteral(" and a.In_Num<>0 ") : QString()) + p.inStoreFilter + p.inRange
               + notFW(run) + QStringLiteral(" and a.iBillType_ID<>7 ");
    // Returns are the lines with a negative quantity, shown with the sign turned: -2 at price 2
    // becomes quantity 2 and amount 4. Neither the FW filter nor the exclusion of bill type 7
    // applies to this list.
    if (name == QStringLiteral("采购退货清单"))
        return QStringLiteral("select a.ComUnit_ID,a.StorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,"
                              "c.MaterialBigType_Name,e.MaterialUnit_Name,h.SupplierCom_Name,b.Material_Pattern,"
                              "(-1*a.In_Num) as In_Num,a.In_Name,a.InRemark,a.In_Date,a.Unit_Price*(-1*a.In_Num) as In_Amt")
               + kJoins
               + QStringLiteral(" left join cSupplierCom h on h.ComUnit_ID = a.ComUnit_ID and h.SupplierCom_ID = a.Supplier_Com "
                                "where 1=1 and In_Num<0 ")
               + p.unitFilter + p.inAuditFilter + p.inStoreFilter + p.inRange;
    // SQL wants every plain column of the select list in the grouping, hence the names beside the
    // codes. Each list appends its own price columns, and these decide how finely the stock of one
    // store and goods is split.
    const QString groups = QStringLiteral(" group by a.ComUnit_ID,a.StorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,"
                                          "b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern");
    const QString head = QStringLiteral("select a.ComUnit_ID,a.StorePos_ID,f.StorePos_Name,a.Material_ID,b.Material_Name,"
                                        "b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern,");
    // Grouping by the line price gives goods bought at two prices one row for each price within a
    // store. The unit price therefore has to stand both in the select list and in the grouping.
    if (name == QStringLiteral("库存一览表"))
        return head + QStringLiteral("b.Cost_Price,a.Unit_Price,") + left + QStringLiteral(" as Remain_Num, case ") + left
               + QStringLiteral(" when 0 then 0 else sum((a.In_Num-a.Out_Num)*a.Unit_Price) end Remain_Amt") + kJoins
               + QStringLiteral(" where 1=1 ") + stock + groups + QStringLiteral(",b.Cost_Price,a.Unit_Price") + p.nonZeroHaving;
    if (name == QStringLiteral("库存预售表")) {
        // The parameter only chooses the price that the amount is worked out with; both price
        // columns are selected and grouped either way. For G1 in store 1, 4 pieces give 20 at the
        // retail price 5 and 16 at the wholesale price 4.
        const QString price = SysPara.JobPriceSale == QLatin1String("Y") ? QStringLiteral("Job_Price") : QStringLiteral("Retail_Price");
        return head + QStringLiteral("b.Retail_Price,b.Job_Price,") + left + QStringLiteral(" as Remain_Num, case ") + left
               + QStringLiteral(" when 0 then 0 else sum((a.In_Num-a.Out_Num)*b.") + price + QStringLiteral(") end SaveSell_Amt")
               + kJoins + QStringLiteral(" where 1=1 ") + stock + groups + QStringLiteral(",b.Job_Price,b.Retail_Price") + positive;
    }
    // 库存成本一览表
    const bool dictionary = run.snap.costPriceFrom.on();
    // The chosen column serves as the shown price, as the factor of the amount and as the
    // grouping. In store 2, G1 has 6 pieces: by line price 2.5 they come to 15, by dictionary
    // price 2 to 12.
    const QString cost = dictionary ? QStringLiteral("b.Cost_Price") : QStringLiteral("a.Unit_Price");
    SqlPiece restriction;
    // The subquery groups by unit, store and goods but returns only the goods code, so stock in
    // one store keeps the goods' rows in all stores. G2 has 0 in store 1 and 3 in store 2, so both
    // rows stay; G4 has 0 everywhere and goes.
    if (!dictionary)
        restriction = QStringLiteral(" and a.Material_ID in (select a.Material_ID from aAuditor a left join aMaterial b on "
                                     "a.Material_ID=b.Material_ID where 1=1 ")
                      + stock + QStringLiteral(" group by a.ComUnit_ID,a.StorePos_ID,a.Material_ID having ") + left
                      + QStringLiteral("<>0) ");
    // The stock filter comes before the restriction, which contains that filter again. Its values
    // are thus bound twice, the outer set first, and swapping the two parts would change which
    // mark gets which value.
    return head + cost + QStringLiteral(" as Cost_Price,") + left + QStringLiteral(" as Remain_Num, case ") + left
           + QStringLiteral(" when 0 then 0 else sum((a.In_Num-a.Out_Num)*") + cost + QStringLiteral(") end Remain_Amt") + kJoins
           + QStringLiteral(" where 1=1 ") + stock + restriction + groups + QStringLiteral(",") + cost + positive;
}

} // namespace

// The operator's rights and the system parameters are globals that outlive a test, so the fixture
// sets them before each test and puts them back afterwards. Tests may change them freely in
// between.
class RptPurchaseStock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assertions end SetUp at the first failure, and the test body is then skipped, so no
        // test runs on a missing or half-written stock book. Write reports success with an empty
        // text.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(stockfixture::Write(db), QString());
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // Set after the operator is chosen, so each test starts with both rights on, whatever the
        // chosen operator brings along.
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        SysPara.Need_InAudit = SysPara.NeedAudit = SysPara.JobPriceSale = QStringLiteral("N");
        SysPara.GoodsTitle = QStringLiteral("商品");
    }
    void TearDown() override
    {
        SysPara.Need_InAudit = SysPara.NeedAudit = SysPara.JobPriceSale = QStringLiteral("N");
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
    }

    // Declared first and so destroyed last: the database is still there while the message recorder
    // is taken down.
    SchemaDatabase db;
    ScriptedMessages msgs;
};

// Rows per report and panel setting; each the same rows, field by field, as the plain statement.
TEST_F(RptPurchaseStock, RowsPerReport)
{
    const QString detail = QStringLiteral("In_Date|StorePos_Name|Material_ID|In_Num|In_Amt");
    const QString stock = QStringLiteral("StorePos_Name|Material_ID|Unit_Price|Remain_Num|Remain_Amt");
    const QString cost = QStringLiteral("StorePos_Name|Material_ID|Cost_Price|Remain_Num|Remain_Amt");
    const QString preSale = QStringLiteral("StorePos_Name|Material_ID|Remain_Num|SaveSell_Amt");
    // One panel setting with its expected rows. The row order counts here, as these rows are
    // compared unsorted with what the report's own statement returns.
    const struct Case {
        const char* what;
        const char* report;
        // Left empty for the default panel, so it has to be tested before the call; calling an
        // empty std::function throws.
        std::function<void(RptSnapshot&)> panel;
        QString fields;
        QStringList rows;  // in the list's order
    } cases[] = {
        {"detail: May, unit 01, no type 7, no service, no other unit",
         "入库明细表",
         {},
         detail,
         {"2024-05-03|一号库|G1|10|20", "2024-05-03|一号库|G2|5|5", "2024-05-10|二号库|G1|6|15", "2024-05-20|一号库|G1|-2|-4",
          "2024-05-22|一号库|G1|0|0", "2024-05-25|二号库|G3|1|3", "2024-05-26|一号库|G4|2|2"}},
        {"detail without lines of no quantity",
         "入库明细表",
         [](RptSnapshot& s) { s.printZero.ticked = true; },
         detail,
         {"2024-05-03|一号库|G1|10|20", "2024-05-03|一号库|G2|5|5", "2024-05-10|二号库|G1|6|15", "2024-05-20|一号库|G1|-2|-4",
          "2024-05-25|二号库|G3|1|3", "2024-05-26|一号库|G4|2|2"}},
        {"detail, audited only",
         "入库明细表",
         [](RptSnapshot&) { SysPara.Need_InAudit = QStringLiteral("Y"); },
         detail,
         {"2024-05-03|一号库|G1|10|20", "2024-05-03|一号库|G2|5|5", "2024-05-20|一号库|G1|-2|-4", "2024-05-22|一号库|G1|0|0",
          "2024-05-25|二号库|G3|1|3", "2024-05-26|一号库|G4|2|2"}},
        {"detail of store 2",
         "入库明细表",
         [](RptSnapshot& s) { s.store.code = QStringLiteral("2"), s.store.name = QStringLiteral("二号库"); },
         detail,
         {"2024-05-10|二号库|G1|6|15", "2024-05-25|二号库|G3|1|3"}},
        {"detail of the shift 9 to 12",
         "入库明细表",
         [](RptSnapshot& s) { s.workTime.ticked = true, s.beginHour = 9, s.endHour = 12; },
         detail,
         {"2024-05-03|一号库|G1|10|20"}},
        {"detail of class 02 (the goods read with the lines)",
         "入库明细表",
         [](RptSnapshot& s) { s.big.code = QStringLiteral("02"); },
         detail,
         {"2024-05-25|二号库|G3|1|3", "2024-05-26|一号库|G4|2|2"}},
        {"purchase returns",
         "采购退货清单",
         {},
         QStringLiteral("Material_ID|In_Num|In_Amt|SupplierCom_Name|In_Name|InRemark|In_Date"),
         {"G1|2|4|华润|李四|破损|2024-05-20"}},
        {"stock per store, goods and price, type 7 included, every date",
         "库存一览表",
         {},
         stock,
         {"一号库|G1|2|4|8", "一号库|G2|1|0|0", "一号库|G3|3|6|18", "一号库|G4|1|0|0", "二号库|G1|2.5|6|15", "二号库|G2|1.5|3|4.5",
          "二号库|G3|3|-1|-3"}},
        {"stock without zeros",
         "库存一览表",
         [](RptSnapshot& s) { s.printZero.ticked = true; },
         stock,
         {"一号库|G1|2|4|8", "一号库|G3|3|6|18", "二号库|G1|2.5|6|15", "二号库|G2|1.5|3|4.5", "二号库|G3|3|-1|-3"}},
        {"cost by line price: G4, out of stock everywhere, left out; G2's empty store kept",
         "库存成本一览表",
         {},
         cost,
         {"一号库|G1|2|4|8", "二号库|G1|2.5|6|15", "一号库|G2|1|0|0", "二号库|G2|1.5|3|4.5", "一号库|G3|3|6|18", "二号库|G3|3|-1|-3"}},
        {"cost by line price, above zero only",
         "库存成本一览表",
         [](RptSnapshot& s) { s.notPrnLessZero.ticked = true; },
         cost,
         {"一号库|G1|2|4|8", "二号库|G1|2.5|6|15", "二号库|G2|1.5|3|4.5", "一号库|G3|3|6|18"}},
        {"cost by dictionary: one row per goods and store, zero stock too",
         "库存成本一览表",
         [](RptSnapshot& s) { s.costPriceFrom.ticked = true; },
         cost,
         {"一号库|G1|2|4|8", "二号库|G1|2|6|12", "一号库|G2|1|0|0", "二号库|G2|1|3|3", "一号库|G3|3|6|18", "二号库|G3|3|-1|-3",
          "一号库|G4|1|0|0"}},
        {"cost by dictionary, above zero only",
         "库存成本一览表",
         [](RptSnapshot& s) { s.costPriceFrom.ticked = s.notPrnLessZero.ticked = true; },
         cost,
         {"一号库|G1|2|4|8", "二号库|G1|2|6|12", "二号库|G2|1|3|3", "一号库|G3|3|6|18"}},
        {"cost by dictionary of store 1 without zeros",
         "库存成本一览表",
         [](RptSnapshot& s) {
             // In store 1, G2 and G4 have nothing left, so printZero drops them and G1 and G3
             // remain. The dictionary price does without the goods subquery, so here it is the
             // having clause alone that removes the zeros.
             s.costPriceFrom.ticked = s.printZero.ticked = true;
             s.store.code = QStringLiteral("1");
         },
         cost,
         {"一号库|G1|2|4|8", "一号库|G3|3|6|18"}},
        {"pre-sale at retail prices",
         "库存预售表",
         {},
         preSale,
         {"一号库|G1|4|20", "一号库|G2|0|0", "一号库|G3|6|36", "一号库|G4|0|0", "二号库|G1|6|30", "二号库|G2|3|9", "二号库|G3|-1|-6"}},
        {"pre-sale at wholesale prices without zeros",
         "库存预售表",
         [](RptSnapshot& s) {
             // This changes a global and not the snapshot, so the loop must reset it before the
             // next case. The amounts follow the wholesale price, such as 3 pieces of G2 at 2.5
             // giving 7.5. G3 with -1 stays, since only zeros are dropped.
             SysPara.JobPriceSale = QStringLiteral("Y");
             s.printZero.ticked = true;
         },
         preSale,
         {"一号库|G1|4|16", "一号库|G3|6|30", "二号库|G1|6|24", "二号库|G2|3|7.5", "二号库|G3|-1|-5"}},
        {"pre-sale of class 01, above zero only",
         "库存预售表",
         [](RptSnapshot& s) {
             // Class 01 leaves G1 and G2. The above-zero setting then removes G2 in store 1, whose
             // stock is 0, and three rows are left.
             s.big.code = QStringLiteral("01");
             s.notPrnLessZero.ticked = true;
         },
         preSale,
         {"一号库|G1|4|20", "二号库|G1|6|30", "二号库|G2|3|9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case's panel may have switched these to Y, and without the reset its setting
        // would leak into the rows of the following cases.
        SysPara.Need_InAudit = SysPara.JobPriceSale = QStringLiteral("N");
        RptRun run = stockfixture::Run(QString::fromUtf8(c.report));
        // The panel has to change the run before Rebuild, because both the report's statement and
        // the plain one are made from the pieces of the rebuilt run.
        if (c.panel)
            c.panel(run.snap);
        stockfixture::Rebuild(run);
        const printing::TDataRows rows = read(rowOf(run.snap.reportName).query(run));
        EXPECT_EQ(rowTexts(rows, c.fields.split(QLatin1Char('|'))), c.rows);

        // The second check doesn't depend on the typed rows: the plain statement is built from the
        // same run and must return the same data.
        const printing::TDataRows plain = read(plainStatement(run));
        QStringList fields = plain.Fields;
        // The two statements may spell their column names in different case, so both lists are put
        // in upper case before they are compared.
        std::transform(fields.begin(), fields.end(), fields.begin(), [](const QString& f) { return f.toUpper(); });
        QStringList mine = rows.Fields;
        std::transform(mine.begin(), mine.end(), mine.begin(), [](const QString& f) { return f.toUpper(); });
        std::sort(mine.begin(), mine.end());
        QStringList sortedFields = fields;
        std::sort(sortedFields.begin(), sortedFields.end());
        // The columns must be the same set, though their order in the select list may differ. A
        // column that is missing or extra on either side fails here.
        EXPECT_EQ(mine, sortedFields);
        // Both sides are read with the plain statement's field order, so that the cells line up.
        // The rows are then sorted because the plain statement has no order by; sorted lists still
        // show a row that comes once too often or too seldom.
        QStringList expected = rowTexts(plain, fields), got = rowTexts(rows, fields);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

// The SQL Server texts: the same statements but for the substring's arguments; every value bound
// (as many marks as values, no code in the text).
TEST_F(RptPurchaseStock, SqlServerTexts)
{
    // The value counts follow from the filters: unit and store make 2, and the two ends of the
    // period make 4 on the detail and the returns. Cost by line price also has 4, because its
    // subquery repeats unit and store; by dictionary price it stays at 2.
    const struct {
        const char* report;
        bool dictionaryCost;
        int values;
    } cases[] = {{"入库明细表", false, 4}, {"采购退货清单", false, 4}, {"库存一览表", false, 2},
                 {"库存成本一览表", false, 4}, {"库存成本一览表", true, 2}, {"库存预售表", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // The last argument picks the dialect, false for SQL Server and true for Firebird. Only
        // texts and values are compared in this test; no statement is run.
        RptRun ms = stockfixture::Run(QString::fromUtf8(c.report), false);
        RptRun fb = stockfixture::Run(QString::fromUtf8(c.report), true);
        // Both runs must get the same settings and be rebuilt, or their texts would differ by more
        // than the dialect.
        for (RptRun* run : {&ms, &fb}) {
            run->snap.store.code = QStringLiteral("2");
            run->snap.costPriceFrom.ticked = c.dictionaryCost;
            stockfixture::Rebuild(*run);
        }
        const SqlPiece msSql = rowOf(ms.snap.reportName).query(ms);
        const SqlPiece fbSql = rowOf(fb.snap.reportName).query(fb);
        EXPECT_EQ(msSql.values.size(), c.values);
        EXPECT_EQ(msSql.text.count(QLatin1Char('?')), msSql.values.size());
        EXPECT_EQ(msSql.values, fbSql.values);
        EXPECT_FALSE(msSql.text.contains(QLatin1String("'01'")));
        EXPECT_FALSE(msSql.text.contains(QLatin1String("from 1 for 2")));
        // Putting the Firebird arguments into the SQL Server text must give the Firebird text
        // exactly, so any other difference between the two, even a blank, fails.
        QString asFirebird = msSql.text;
        asFirebird.replace(QLatin1String("substring(a.Material_ID,1,2)"), QLatin1String("substring(a.Material_ID from 1 for 2)"));
        EXPECT_EQ(asFirebird, fbSql.text);
        // The returns list has no FW filter and is passed over. Cost by line price has the filter
        // twice, once outside and once in the goods subquery; the other lists have it once.
        if (QString::fromUtf8(c.report) != QStringLiteral("采购退货清单"))
            EXPECT_EQ(msSql.text.count(QLatin1String("substring(a.Material_ID,1,2)<>'FW'")),
                      QString::fromUtf8(c.report) == QStringLiteral("库存成本一览表") && !c.dictionaryCost ? 2 : 1);
    }
}

// The layouts as the run opens them: title, unit, maker, date, the period (with the shift on the
// detail), the store label, the amounts of P1 masked without it; the pre-sale list's price column
// under JobPriceSale; nothing to list: the message and no layout.
TEST_F(RptPurchaseStock, Layouts)
{
    // Declared before the stub, whose lambda holds a reference to it. The stub takes the place of
    // the preview window, so a request is recorded and nothing is opened.
    QList<TPreviewRequest> previews;
    HookStub preview(hooks::reports::ShowPreviewWindow,
                     [&](TPrintEngine*, const TPreviewRequest& r) { previews << r; });
    // The expected texts are cut at semicolons and then at the equals sign, so neither character
    // may occur inside a name or a value.
    const struct Case {
        const char* report;
        const char* store;  // code|name
        bool shift, p1, jobPrice;
        const char* label;   // "name=text;..." on page 1
        const char* firstRow;  // "cell=text;..." of the first row
    } cases[] = {
        {"入库明细表", "1|一号库", false, true, false,
         "lTitle1=入库明细表;lComName1=单位名称：总店;lRptMan1=制表人：张三;lRptDate1=制表日期：2024-06-01;"
         "lIn_Date=统计日期：2024-05-01 至 2024-05-31;lStorePos_Name=仓库：一号库",
         "AudMaterial_ID=G1;AudIn_Num=10;AudUnit_Price=2.00;AudIn_Amt=20.00"},
        {"入库明细表", "|", true, false, false, "lIn_Date=统计日期：2024-05-01 至 2024-05-31  班次：从 1 时 至 24 时;lStorePos_Name=所有仓库",
         "AudMaterial_ID=G1;AudIn_Num=10;AudUnit_Price=*;AudIn_Amt=*"},
        {"采购退货清单", "1|一号库", false, false, false, "lStatDate=统计日期：2024-05-01 至 2024-05-31;lStorePos_Name=仓库：一号库",
         "RetInMaterial_ID=G1;RetInIn_Num=2;RetInIn_Amt=*"},
        {"库存一览表", "2|二号库", false, false, false, "lTitle1=库存一览表;lStorePos_Name=仓库：二号库",
         "SMemoMaterial_ID=G1;SMemoRemain_Num=6;SMemoUnit_Price=*;SMemoRemain_Amt=*"},
        {"库存成本一览表", "|", false, false, false, "lTitle4=库存成本一览表;lStorePos_Name4=所有仓库",
         "SaveFMaterial_ID=G1;SaveFCost_Price=*;SaveFRemain_Amt=*"},
        {"库存预售表", "|", false, true, true, "lTitle21=库存预售表;lStorePos_Name21=所有仓库;lRetail_PriceTitle=批发价",
         "SSellMaterial_ID=G1;SSellRetail_Price=4.00;SSellSaveSell_Amt=16.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Both globals are set for every case, so no case depends on the one before it.
        CurOperator.Power_P1 = c.p1;
        SysPara.JobPriceSale = c.jobPrice ? QStringLiteral("Y") : QStringLiteral("N");
        RptRun run = stockfixture::Run(QString::fromUtf8(c.report));
        // A lone bar splits into two empty strings, which stands for no chosen store, and the
        // label then reads 所有仓库. "1|一号库" gives the code for the filter and the name for the label.
        const QStringList store = QString::fromUtf8(c.store).split(QLatin1Char('|'));
        run.snap.store.code = store[0];
        run.snap.store.name = store[1];
        run.snap.workTime.ticked = c.shift;
        stockfixture::Rebuild(run);
        // Cleared for each case, so that the count of one below refers to this report alone.
        previews.clear();
        // These are assertions that stop the test, because LastLayout is read next and would not
        // belong to this report if no layout had been opened.
        ASSERT_TRUE(reports::DispatchReport(run));
        ASSERT_EQ(previews.size(), 1);
        const printing::TPreparedPages& pages = printing::LastLayout()->Report.Pages();
        for (const QString& pair : QString::fromUtf8(c.label).split(QLatin1Char(';'))) {
            const QStringList kv = pair.split(QLatin1Char('='));
            EXPECT_EQ(pages.text(1, kv[0]), kv[1]) << qPrintable(kv[0]);
        }
        for (const QString& pair : QString::fromUtf8(c.firstRow).split(QLatin1Char(';'))) {
            const QStringList kv = pair.split(QLatin1Char('='));
            // A cell of the detail band occurs once per row, so texts returns a list and its first
            // entry belongs to the first row. If there is none, value(0) gives an empty string,
            // and the comparison fails without an index error.
            EXPECT_EQ(pages.texts(1, kv[0]).value(0), kv[1]) << qPrintable(kv[0]);
        }
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    }

    // Nothing in the period: the message, no layout.
    RptRun run = stockfixture::Run(QStringLiteral("入库明细表"));
    // The stock book has no lines on this day, so the detail finds nothing. The store label and
    // rights set by the last case play no part in the result.
    run.snap.start = run.snap.end = QDate(2023, 1, 1);
    stockfixture::Rebuild(run);
    previews.clear();
    EXPECT_FALSE(reports::DispatchReport(run));
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
}

// The three routines get the store, maker, report date, the mode, and the run's filter with its
// values bound (a quote in a code stays a value).
TEST_F(RptPurchaseStock, Routines)
{
    // Each stub writes its arguments as one text, beginning with the name of the routine. A single
    // comparison at the end then checks the arguments, the number of calls and their order.
    QStringList calls;
    const auto values = [](const QVariantList& v) {
        QStringList t;
        for (const QVariant& x : v)
            t << x.toString();
        return t.join(QLatin1Char(','));
    };
    HookStub warn(hooks::reports::PrintStockWarning, [&](const QString& store, const QString& maker, QChar mode,
                                                         const QString& filter, const QVariantList& v, const QString& date) {
        calls << QStringList{QStringLiteral("warn"), store, maker, mode, filter, values(v), date}.join(QLatin1Char('|'));
    });
    // Of the three routines, this one alone gets the store's code beside its name and a limit
    // date. The report date comes before the maker here, so the stub must keep the order of the
    // hook's own parameters.
    HookStub expiry(hooks::reports::PrintExpiryWarning,
                    [&](const QString& storeId, const QString& store, QChar mode, const QString& limit, const QString& filter,
                        const QVariantList& v, const QString& date, const QString& maker) {
                        calls << QStringList{QStringLiteral("expiry"), storeId, store, mode, limit, filter, values(v), date, maker}
                                     .join(QLatin1Char('|'));
                    });
    // The two flags are written as words, so a swap of the neighbouring booleans would show up in
    // the text.
    HookStub quantity(hooks::reports::PrintStockQuantityReport,
                      [&](const QString& store, const QString& maker, bool own, bool message, const QString& having,
                          const QString& filter, const QVariantList& v, const QString& date) {
                          calls << QStringList{QStringLiteral("quantity"), store, maker, own ? "own" : "-", message ? "msg" : "-",
                                               having, filter, values(v), date}
                                       .join(QLatin1Char('|'));
                      });
    // A clerk without any report right: the routines check their own.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001")));
    // With audit required, only the expiry routine's filter gains the Audit_State condition; the
    // expected filters of the other two hold just unit and store.
    SysPara.Need_InAudit = QStringLiteral("Y");
    for (const char* name : {"库存预警", "有效期预警", "库存数量表"}) {
        RptRun run = stockfixture::Run(QString::fromUtf8(name));
        // The quote would break the statement if the code were pasted into the text. The expected
        // filters show a mark in its place, and 0'1 appears unchanged among the values.
        run.snap.unitId = QStringLiteral("0'1");
        run.snap.store.code = QStringLiteral("2");
        run.snap.store.name = QStringLiteral("二号库");
        // The ticked printZero shows up in the quantity report as the having clause that keeps
        // only sums other than 0.
        run.snap.printZero.ticked = run.snap.selfDefNo.ticked = true;
        stockfixture::Rebuild(run);
        EXPECT_TRUE(reports::DispatchReport(run)) << name;
    }
    // The calls stand in the order of the loop. Unit comes before store both in the filter and in
    // the values, so the first mark belongs to 0'1 and the second to 2.
    EXPECT_EQ(calls, (QStringList{
                         "warn|二号库|张三|Y| and a.ComUnit_ID = ?  and a.StorePos_ID = ? |0'1,2|2024-06-01",
                         "expiry|2|二号库|Y|2024-08-01| and a.ComUnit_ID = ?  and a.Audit_State='V'  and a.StorePos_ID = ? |0'1,2|"
                         "2024-06-01|张三",
                         "quantity|二号库|张三|own|msg| having sum(a.In_Num-a.Out_Num)<>0 | and a.ComUnit_ID = ?  and a.StorePos_ID = ? "
                         "|0'1,2|2024-06-01",
                     }));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

} // namespace PRADOMI_TEST_FILE
