/*
 * Writes a small GSP book into the test database and prepares the program state around it. SetUp
 * checks the database, calls Build, and then sets the session, the log date and the parameters;
 * Request supplies report settings that fit the same book. Build runs the master-data statements
 * first and then inserts one row for each entry of the two line tables. The tables mix lines
 * inside the request's unit and month with lines of unit 02 and of June, so a filter that lets too
 * much through changes the result.
 */
#include "gspfixture.h"

#include <QDate>
#include <QDateTime>

#include "reportsession.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace gspfixture {

namespace {

// Holds just the columns that differ between stock-in lines. Price, store, supplier, batch and
// buyer are constants in Build's insert, so a test that needs them to vary needs a new field here.
struct InLine {
    const char* unit;
    const char* doc;
    const char* goods;
    double qty;
    const char* date;
    const char* audit;
    const char* chkMan;
};

// I1 … I7.
const InLine kIn[] = {
    {"01", "RK1", "G1", 10, "2024-05-03", "V", "李验"},   // I1
    {"01", "RK1", "G2", 5, "2024-05-03", "", "李验"},     // I2 not audited
    {"01", "RK2", "G1", -2, "2024-05-10", "V", "周验"},   // I3 a purchase return
    {"01", "RK3", "FW1", 1, "2024-05-12", "V", "周验"},   // I4 a service
    {"02", "RK1", "G1", 7, "2024-05-03", "V", "外验"},    // I5 the other unit
    {"01", "RK4", "G1", 3, "2024-06-02", "V", "李验"},    // I6 after May
    {"01", "RK5", "G2", 4, "2024-05-31", "V", "吴验"},    // I7
};

// keeper is written to Keep_Man and checker to Chk_Man. Audit_Man and Check_Man are separate
// columns that Build fills with fixed names, so a report that reads Check_Man for Chk_Man shows 复乙
// where XS1 has 验丁.
struct OutLine {
    const char* unit;
    const char* doc;
    const char* goods;
    double qty;
    const char* date;
    const char* audit;
    const char* client;
    const char* keeper;
    const char* checker;
};

// O1 … O5.
const OutLine kOut[] = {
    {"01", "XS1", "G1", 2, "2024-05-04", "V", "客户甲", "", "验丁"},       // O1
    {"01", "XS2", "G2", 1, "2024-05-05", "", "客户乙", "", ""},            // O2 not audited
    {"01", "XS3", "G1", -1, "2024-05-06", "V", "客户甲", "保管丙", "验丁"},  // O3 a return
    {"02", "XS1", "G1", 4, "2024-05-04", "V", "外店客户", "", ""},          // O4 the other unit
    {"01", "XS4", "G1", 1, "2024-06-01", "V", "客户甲", "", ""},           // O5 after May
};

} // namespace

// Stops at the first insert that fails and returns what failed; the rows written before it stay in
// the database.
QString Build()
{
    // Class FW is updated, not inserted, so its new name depends on a row FW being there already:
    // an update that matches no row is no SQL error and would not be reported.
    const QStringList fixed = {
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('XY', '西药')",
        "update cMaterialBigType set MaterialBigType_Name='服务' where MaterialBigType_ID='FW'",
        "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('XY', 'P1', '片剂')",
        "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
        "values ('XY', 'P1', 'S1', '素片')",
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
        "insert into cReagentType (ReagentType_ID, ReagentType_Name) values (91, '胶囊')",
        "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, S_Seller) values ('01', 'SP1', '华东医药', '钱八')",
        "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, S_Seller) values ('02', 'SP1', '华东医药', '钱八')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
        "Material_Pattern, ReagentType_ID, Create_Addr, Authorize_No, Retail_Price, Job_Price, Use_Flag) values ('G1', "
        "'阿莫西林', 'XY', 'P1', 'S1', '01', '0.25g', 91, '石家庄', '国药准字H1', 12, 10, 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Material_Pattern, Create_Addr, "
        "Use_Flag) values ('G2', '维生素', 'XY', '01', '100片', '上海', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Use_Flag) values ('FW1', "
        "'代煎', 'FW', '01', 'Y')",
    };
    for (const QString& sql : fixed)
        if (!TMVarsSql::ExecSql(sql))
            return sql;
    // The number runs on through both units, so I5 of unit 02 gets 5. It rises before the insert
    // is run, so it also names the row in the error: a failure on I3 returns "aAuditor 3".
    int listNo = 0;
    for (const InLine& l : kIn) {
        const QDate date = QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate);
        // Out_Num, Unit_Price and StorePos_ID are literals between the question marks. The
        // parameters are matched by position, so a new column must take the same place in the
        // column list, the values and the parameter list.
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, "
                                               "Unit_Price, In_Date, Audit_State, StorePos_ID, Supplier_Com, Chk_Man, Batch_No, "
                                               "Valid_Date, Create_Date, Buy_Man, In_Name) values (?, ?, ?, ?, ?, 0, 2, ?, ?, 1, "
                                               "'SP1', ?, 'B1', '2026-01-01', ?, '采甲', '经手乙')"),
                                {l.unit, ++listNo, l.doc, l.goods, l.qty, QDateTime(date, QTime(0, 0)), l.audit,
                                 QString::fromUtf8(l.chkMan), QDateTime(QDate(1900, 1, 1), QTime(0, 0))}))
            return QStringLiteral("aAuditor %1").arg(listNo);
    }
    int order = 0;
    for (const OutLine& l : kOut) {
        const QDate date = QDate::fromString(QString::fromLatin1(l.date), Qt::ISODate);
        // Each line is sold at 10 against a retail price of 12, so the 2 pieces of XS1 come to 20
        // at the sale price and 24 at retail.
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Num, "
                                               "Out_UnitPrice, Retail_Price, PerOut_Date, Audit_State, Client_Name, Keep_Man, "
                                               "Chk_Man, Audit_Man, Check_Man, Batch_No, Valid_Date, RowNo) values (?, ?, ?, ?, ?, "
                                               "10, 12, ?, ?, ?, ?, ?, '审甲', '复乙', 'B1', '1900-01-01', 1)"),
                                {l.unit, ++order, l.doc, l.goods, l.qty, QDateTime(date, QTime(0, 0)), l.audit,
                                 QString::fromUtf8(l.client), QString::fromUtf8(l.keeper), QString::fromUtf8(l.checker)}))
            return QStringLiteral("aOutMemo %1").arg(order);
    }
    return {};
}

// The period takes in both ends of May. RK5 lies on the last day, so a report that leaves out the
// end date loses its 4 pieces of G2, while RK4 and XS4 fall in June and must not count.
hooks::reports::GspRecordRequest Request(const QString& kind)
{
    hooks::reports::GspRecordRequest r;
    r.reportName = kind;
    r.unitId = QStringLiteral("01");
    r.unitName = QStringLiteral("本店");
    r.startDate = QStringLiteral("2024-05-01");
    r.endDate = QStringLiteral("2024-05-31");
    // Made from the same two days as startDate and endDate; change all three together or the
    // caption no longer fits the rows.
    r.dateCaption = reports::DateCaptionText(QDate(2024, 5, 1), QDate(2024, 5, 31));
    r.maker = QStringLiteral("张三");
    r.reportDate = QStringLiteral("2024-06-01");
    r.acceptMan = QStringLiteral("孙验");
    r.title = QStringLiteral("药品购进验收记录");
    r.fitCert = QStringLiteral("零头");
    r.paperSize = QStringLiteral("A3");
    return r;
}

// ASSERT leaves SetUp at the first failure and googletest then skips the test body, so no test
// runs on a half-written book.
void GspBook::SetUp()
{
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    const QString failed = Build();
    // Build only tells which statement failed, so the texts collected in msgs are added to show
    // more of the cause.
    ASSERT_TRUE(failed.isEmpty()) << qPrintable(failed + QStringLiteral(": ") + msgs.texts().join(QLatin1Char('|')));
    ReportSessionAsAdmin(QStringLiteral("本店"));
    // These values are program-wide and not members of the fixture, so they are assigned afresh
    // for each test. A test that needs another setting changes it in its body, after this has run.
    TMVarsFormat::LogDate = QStringLiteral("2024-06-01");
    SysPara.GoodsTitle = QStringLiteral("药品");
    SysPara.ViewChkMan = SysPara.ViewKeepMan = SysPara.OutReCheckMan = QStringLiteral("N");
}

} // namespace gspfixture
