/*
 * Fills a database with a small set of goods, stock-in and sales rows, runs report statements over
 * them and turns what they read into plain texts a test can compare. SetUp writes the book first
 * and then puts the global session and SysPara into a known state, on which the runs built later
 * depend. SalesRun makes a run whose pieces are fixed from its snapshot; rowsOf takes such a run
 * to the database, shown takes it to the preview, and Rows reads a single statement. Rows and
 * rowsOf both end in Texts, so their results can be compared line by line.
 */
#include "salesfixture.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "reportsession.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "support/hookstub.h"

namespace salesfixture {

namespace {

// One sales line. The table below fills it by position, so a field added or moved here must be
// added or moved in the rows as well; two swapped doubles would still compile.
struct Line {
    const char* unit;
    const char* goods;
    // Build writes price to Out_UnitPrice, cost to Unit_Price and retail to Retail_Price.
    double qty, price, cost, retail;
    // ISO text, parsed in Build; it serves as both the sale date and the input date.
    const char* date;
    int store;
    const char* clientId;
    const char* client;
    const char* seller;
    const char* inputMan;
    // Stored on its own in Input_Time, because Build writes both dates at midnight.
    int hour;
    // "V" for an audited line, empty for an unaudited one; the 0012 line of 3 May is the one left
    // unaudited.
    const char* audit;
    int billType;
    double freight;
    const char* invoice;
    // should is qty times price in each row, such as 3 x 40 = 120. real equals it except in the
    // 0012 line, where it is 100, so a sum over the wrong one of the two columns comes out
    // different.
    double should, real;
    const char* outName;
    const char* remark;
};

// L1 … L11 of the tests' comments.
const Line kLines[] = {
    {"01", "A001", 2, 10, 6, 12, "2024-05-03", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 5, "FP1", 20, 20, "", ""},
    {"01", "0012", 3, 40, 15, 45, "2024-05-03", 2, "K02", "客户乙", "李", "李四", 15, "", 1, 0, "FP2", 120, 100, "", ""},
    {"01", "12", 4, 5, 3, 6, "2024-05-10", 1, "K01", "客户甲", "王", "张三", 10, "V", 1, 2, "FP0", 20, 20, "", ""},
    {"01", "G1", 1, 8, 5, 10, "2024-05-10", 1, "K02", "客户乙", "王", "张三", 10, "V", 2, 0, "FP4", 8, 8, "", ""},
    {"01", "G1", -1, 8, 5, 10, "2024-05-20", 1, "K02", "客户乙", "李", "李四", 16, "V", 1, 0, "FP5", -8, -8, "赵六", "破损"},
    {"01", "FW01", 1, 30, 0, 30, "2024-05-20", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 0, "FP6", 30, 30, "", ""},
    {"01", "A001", 1, 9, 6, 12, "2024-05-03", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 1, "FP1", 9, 9, "", ""},
    {"01", "G1", 5, 8, 5, 10, "2024-06-02", 2, "K02", "客户乙", "李", "李四", 11, "V", 1, 0, "FP7", 40, 40, "", ""},
    {"01", "G1", 2, 8, 5, 10, "2024-03-05", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 0, "FP8", 16, 16, "", ""},
    {"01", "G1", -2, 8, 5, 10, "2024-03-20", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 0, "FP9", -16, -16, "", ""},
    {"02", "A001", 7, 10, 6, 12, "2024-05-03", 1, "K09", "外店客户", "周", "周七", 9, "V", 1, 0, "FQ1", 70, 70, "", ""},
    {"01", "G2", 1, 8, 5, 10, "2024-06-15", 1, "K01", "客户甲", "王", "张三", 9, "V", 1, 0, "FP10", 8, 8, "", ""},
};

} // namespace

QString Build()
{
    const QStringList fixed = {
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店库')",
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('XY', '西药')",
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('ZY', '中药')",
        // The schema brings the service class; named here as the tests read it.
        "update cMaterialBigType set MaterialBigType_Name='服务' where MaterialBigType_ID='FW'",
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('02', '瓶')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Create_Addr, Use_Flag) values ('A001', '代销甲', 'XY', '01', '10粒', '是', '上海', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Create_Addr, Use_Flag) values ('0012', '代销乙', 'ZY', '02', '500g', '是', '北京', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Create_Addr, Use_Flag) values ('12', '普通丙', 'XY', '01', '1x10', '否', '广州', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Create_Addr, Use_Flag) values ('G1', '阿莫西林', 'XY', '01', '0.25g', '否', '石家庄', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Create_Addr, Use_Flag) values ('G2', '阿莫西林', 'XY', '01', '0.25g', '否', '太原', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, IsAgentSale, "
        "Use_Flag) values ('FW01', '上门服务', 'FW', '01', '次', '否', 'Y')",
    };
    for (const QString& sql : fixed)
        if (!TMVarsSql::ExecSql(sql))
            return sql;

    // Stock-in lines: A001 12 in 本店 (50 more in 分店), 0012 15, "12" 100, G1 40.
    const struct {
        const char* unit;
        const char* goods;
        // What is left of a lot is in less out: A001 in unit 01 has (10 - 3) + (5 - 0) = 12.
        double in, out;
    } lots[] = {{"01", "A001", 10, 3}, {"01", "A001", 5, 0}, {"01", "0012", 20, 5}, {"01", "12", 100, 0},
                {"01", "G1", 50, 10},  {"02", "A001", 50, 0}};
    // Counts on across the units, so the six lots become 1 to 6 and RK1 to RK6. The values stand
    // in a braced list, which C++ evaluates from left to right: ++listNo has taken effect before
    // the RK number is formed from it.
    int listNo = 0;
    for (const auto& l : lots)
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, "
                                               "In_Date, Audit_State, StorePos_ID) values (?, ?, ?, ?, ?, ?, ?, 'V', 1)"),
                                {l.unit, ++listNo, QStringLiteral("RK%1").arg(listNo), l.goods, l.in, l.out, QDate(2024, 1, 5)}))
            return QStringLiteral("aAuditor %1").arg(listNo);

    // Counted from 1 and raised before use, so the first row of kLines is order 1 with the number
    // XS1.
    int order = 0;
    for (const Line& l : kLines) {
        ++order;
        const QDate date = QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate);
        // The order must follow the column list of the insert below, one value for each question
        // mark; RowNo is the one column given as a constant. The Chinese texts go through
        // fromUtf8, since the table holds them as plain char strings.
        const QVariantList values{l.unit, order, QStringLiteral("XS%1").arg(order), l.goods, l.qty, l.price, l.cost, l.retail,
                                  QDateTime(date, QTime(0, 0)), l.store, l.clientId, QString::fromUtf8(l.client),
                                  QString::fromUtf8(l.seller), QString::fromUtf8(l.inputMan), QDateTime(date, QTime(0, 0)), l.hour,
                                  l.audit, l.billType, l.freight, l.invoice, l.should, l.real, QString::fromUtf8(l.outName),
                                  QString::fromUtf8(l.remark)};
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Num, "
                                               "Out_UnitPrice, Unit_Price, Retail_Price, PerOut_Date, OStorePos_ID, Client_ID2, "
                                               "Client_Name, Co_Seller, Input_Man, Input_Date, Input_Time, Audit_State, oBillType_ID, "
                                               "TrafficFee, Invoice_No, OShould_Amt, OReal_Amt, Out_Name, OutRemark, RowNo) values "
                                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                values))
            return QStringLiteral("aOutMemo line %1").arg(order);
    }
    // A null QString counts as empty, which is what SetUp takes for success.
    return {};
}

// Sets the snapshot to the defaults, lets adjust change them and only then builds the pieces. A
// test that changes run.snap afterwards has to build the pieces again, or the statements still
// follow the old snapshot.
reports::RptRun SalesRun(const QString& report, const std::function<void(reports::RptSnapshot&)>& adjust)
{
    reports::RptRun run;
    reports::RptSnapshot& s = run.snap;
    s.reportName = report;
    s.unitId = QStringLiteral("01");
    s.unitName = QStringLiteral("本店");
    s.maker = QStringLiteral("张三");
    s.reportDate = QStringLiteral("2024-06-01");
    s.datesShown = true;
    s.start = QDate(2024, 5, 1);
    s.end = QDate(2024, 5, 31);
    s.year = 2024;
    // The default argument is an empty std::function, and calling that would throw.
    if (adjust)
        adjust(s);
    // Must come after adjust, because the pieces are worked out from the snapshot as it stands at
    // this moment.
    run.pieces = reports::BuildPieces(s);
    run.lang = TSQLLang::forBackEnd(true);
    run.goodsWord = QStringLiteral("商品");
    run.sellerWord = QStringLiteral("业务员");
    return run;
}

// A refused statement gives the single row "error" instead of an empty list, so a test can tell a
// failed read from a read that found nothing.
QStringList Rows(const reports::SqlPiece& statement, const QStringList& fields)
{
    printing::TDataRows rows;
    if (!printing::ReadRows(statement.text, statement.values, rows))
        return {QStringLiteral("error")};
    return Texts(rows, fields);
}

// Makes one text of a row, with the cells in the order of fields: a date, a goods number and a
// quantity of 2 give "2024-05-03|A001|2". The type of the value, not the name of the field,
// decides how it is written.
QStringList Texts(const printing::TDataRows& rows, const QStringList& fields)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r) {
        QStringList cells;
        for (const QString& f : fields) {
            const QVariant v = rows.value(r, f);
            // A date with a time loses the time here, so a column reads the same whether the
            // driver gives a date or a date and time.
            if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else if (v.metaType().id() == QMetaType::Double)
                cells << QString::number(v.toDouble());
            else
                cells << v.toString().trimmed();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Begins and ends with a blank, so a test can put its select list in front and its where clause
// behind. The left joins keep a sales line even when its goods, class or unit has no row; those
// columns are then null.
const QString kJoinedLines = QStringLiteral(
    " from aOutMemo a left join aMaterial b on a.Material_ID=b.Material_ID left join cMaterialBigType c on "
    "b.Material_BigType = c.MaterialBigType_ID left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit ");

// The assertions are fatal: when the database or the book fails, googletest does not run the test
// body.
void SalesBook::SetUp()
{
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    const QString failed = Build();
    ASSERT_TRUE(failed.isEmpty()) << qPrintable(failed + QStringLiteral(": ") + msgs.texts().join(QLatin1Char('|')));
    // SysPara and the current operator are global and outlive a test. Setting them again here
    // undoes what an earlier test left behind, such as the NeedAudit "Y" that
    // expectSameRowsAsJoined ends with.
    ReportSessionAsAdmin(QStringLiteral("本店"));
    SysPara.ViewSeller = SysPara.ViewTraffic = SysPara.JobPriceSale = QStringLiteral("N");
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.SellerTitle = QStringLiteral("业务员");
    SysPara.DigitNumOfNum = QStringLiteral("3");
}

// Follows the report's table row as far as reading, without printing. The fixed texts tell the
// steps apart: "no statement" for an unknown report or one without a query, "fill failed" for the
// batch, "error" for the read.
QStringList SalesBook::rowsOf(const reports::RptRun& run, const QStringList& fields)
{
    const reports::ReportRow* row = reports::FindReport(run.snap.reportName, run.goodsWord, run.sellerWord);
    if (!row || !row->query)
        return {QStringLiteral("no statement")};
    // The fill has to run before the read, as the query may select from what the batch writes.
    if (row->fill && !TMVarsSql::ExecSaveBatch(row->fill(run)))
        return {QStringLiteral("fill failed")};
    printing::TDataRows rows;
    if (!reports::ReadReportRows(run, *row, rows))
        return {QStringLiteral("error")};
    return Texts(rows, fields);
}

// Puts a stub in the place of the preview window, dispatches the run and hands back the engine the
// stub was given. If several previews came, the last one counts.
const printing::TReport* SalesBook::shown(reports::RptRun& run)
{
    const printing::TReport* report = nullptr;
    HookStub stub(hooks::reports::ShowPreviewWindow, [&report](TPrintEngine* engine, const TPreviewRequest&) {
        // Gives nullptr when the engine is not a TReport, the same result as no preview at all.
        report = dynamic_cast<printing::TReport*>(engine);
    });
    // The run keeps this lambda, which holds the fixture, so it must not be dispatched after the
    // test has ended.
    run.focus = [this](const QString& control) { focused << control; };
    reports::DispatchReport(run);
    return report;
}

// Reads each case twice, first with plain and no audit, then with everything and audit demanded,
// and compares the report's rows with those of its plain statement.
void SalesBook::expectSameRowsAsJoined(const QList<JoinedCase>& cases, const std::function<void(reports::RptSnapshot&)>& plain,
                                       const std::function<void(reports::RptSnapshot&)>& everything)
{
    for (const JoinedCase& c : cases)
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(c.report) + (all ? " with every option" : ""));
            // Set before SalesRun, since building the pieces takes SysPara into account.
            SysPara.NeedAudit = all ? QStringLiteral("Y") : QStringLiteral("N");
            const reports::RptRun run = SalesRun(QString::fromUtf8(c.report), all ? everything : plain);
            QStringList grouped = rowsOf(run, c.fields);
            QStringList joined = Rows(c.joined(run), c.fields);
            // Without this, two empty lists would count as equal and the case would prove nothing.
            EXPECT_FALSE(grouped.isEmpty());
            // Sorting both sides leaves the row order out of the comparison; a row that occurs
            // twice must still occur twice on the other side.
            grouped.sort();
            joined.sort();
            EXPECT_EQ(grouped, joined);
        }
}

bool SalesBook::drawn(const printing::TReport& report, const QString& item)
{
    // first() needs a non-empty list, so a report without pages is answered here.
    if (report.Pages().count() == 0)
        return false;
    // An item may have several draw operations on the page; one that was drawn is enough.
    for (const printing::TDrawOp& o : report.Pages().Pages.first().Ops)
        if (o.Name == item && o.Drawn)
            return true;
    return false;
}

} // namespace salesfixture
