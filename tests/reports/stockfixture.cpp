/*
 * Writes a small stock book into a test database and makes report runs that read it. Write clears
 * the tables it uses and fills them from literal rows, formatting each as SQL text and sending the
 * whole list in one call. Run sets up a snapshot for May 2024 and ends with Rebuild, which works
 * out the pieces from it. A test that changes the snapshot later calls Rebuild itself before
 * reading.
 */
#include "stockfixture.h"

#include "core/tsqllang.h"
#include "support/sqlrows.h"

namespace stockfixture {

// The deletes stand first in the list, so rows already in these tables cannot mix with the book or
// collide with its keys. The result of sqlrows::write is passed on as it is.
QString Write(const TestDatabase& db)
{
    QStringList sql{
        QStringLiteral("delete from aAuditor"),
        QStringLiteral("delete from aMaterial"),
        QStringLiteral("delete from aStorePos"),
        QStringLiteral("delete from cMaterialBigType"),
        QStringLiteral("delete from cMaterialUnit"),
        QStringLiteral("delete from cSupplierCom"),
        QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"),
        QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')"),
        QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店库')"),
        QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')"),
        QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '中药')"),
        QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('FW', '服务')"),
        QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('1', '盒')"),
        QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('2', '瓶')"),
        QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华润')"),
    };
    const struct {
        const char *id, *name, *big, *unit;
        // Cost, retail and wholesale price in this order; for G2 they are 1, 3 and 2.5.
        double cost, retail, job;
    } goods[] = {{"G1", "阿莫西林", "01", "1", 2, 5, 4},
                 {"G2", "维生素C", "01", "2", 1, 3, 2.5},
                 {"G3", "板蓝根", "02", "1", 3, 6, 5},
                 {"G4", "甘草片", "02", "1", 1, 2, 1.5},
                 {"FW01", "挂号费", "FW", "1", 0, 10, 10}};
    // The first arg call takes the four texts together as %1 to %4. Each later one fills the
    // lowest number still open, so the prices must follow in the order %5, %6, %7.
    for (const auto& g : goods)
        sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, "
                              "Material_Pattern, Cost_Price, Retail_Price, Job_Price, Use_Flag) values "
                              "('%1', '%2', '%3', '%4', '10片', %5, %6, %7, 'Y')")
                   .arg(QLatin1String(g.id), QString::fromUtf8(g.name), QLatin1String(g.big), QLatin1String(g.unit))
                   .arg(g.cost)
                   .arg(g.retail)
                   .arg(g.job);
    const struct {
        const char* unit;
        int no;
        const char *date, *goods;
        int store;
        // What is left of a line is in less out. In unit 01, G1 has 10 - 4 = 6, -2 and 0 in store
        // 1, together 4, and 6 more in store 2 on the unaudited line. G3 has 6 in store 1 and -1
        // in store 2, together 5.
        double in, out, price;
        int type;
        const char* audit;
        const char* hour;  // "null" or the hour
        const char *supplier, *man, *remark;
    } lines[] = {
        {"01", 1, "2024-05-03", "G1", 1, 10, 4, 2.0, 1, "V", "9", "S1", "王五", ""},
        {"01", 2, "2024-05-03", "G2", 1, 5, 5, 1.0, 1, "V", "null", "S1", "王五", ""},
        {"01", 3, "2024-05-10", "G1", 2, 6, 0, 2.5, 1, "", "15", "S1", "王五", ""},
        {"01", 4, "2024-05-12", "FW01", 1, 1, 0, 10.0, 1, "V", "null", "", "", ""},
        {"01", 5, "2024-05-15", "G3", 1, 8, 2, 3.0, 7, "V", "null", "", "", ""},
        {"01", 6, "2024-05-20", "G1", 1, -2, 0, 2.0, 1, "V", "null", "S1", "李四", "破损"},
        {"01", 7, "2024-04-28", "G2", 2, 3, 0, 1.5, 1, "V", "null", "S1", "王五", ""},
        {"02", 8, "2024-05-05", "G1", 1, 7, 0, 2.0, 1, "V", "null", "", "", ""},
        {"01", 9, "2024-05-22", "G1", 1, 0, 0, 2.0, 1, "V", "null", "S1", "王五", ""},
        {"01", 10, "2024-05-25", "G3", 2, 1, 2, 3.0, 1, "V", "null", "S1", "王五", ""},
        {"01", 11, "2024-05-26", "G4", 1, 2, 2, 1.0, 1, "V", "null", "S1", "王五", ""},
    };
    for (const auto& l : lines)
        sql << QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, StorePos_ID, "
                              "In_Num, Out_Num, Unit_Price, iBillType_ID, Audit_State, Input_Time, Supplier_Com, In_Name, "
                              "InRemark) values ('%1', %2, 'RK%2', '%3', '%4', %5, %6, %7, %8, %9, '%10', %11, '%12', "
                              "'%13', '%14')")
                   .arg(QLatin1String(l.unit))
                   .arg(l.no)
                   .arg(QLatin1String(l.date), QLatin1String(l.goods))
                   .arg(l.store)
                   .arg(l.in)
                   .arg(l.out)
                   .arg(l.price)
                   .arg(l.type)
                   .arg(QLatin1String(l.audit), QLatin1String(l.hour), QLatin1String(l.supplier), QString::fromUtf8(l.man),
                        QString::fromUtf8(l.remark));
    return sqlrows::write(db, sql);
}

// Uses the same unit and month for both dialects; the flag goes to forBackEnd alone, and the
// snapshot does not depend on it.
reports::RptRun Run(const QString& report, bool firebird)
{
    reports::RptRun run;
    reports::RptSnapshot& s = run.snap;
    s.reportName = report;
    s.unitId = QStringLiteral("01");
    s.unitName = QStringLiteral("总店");
    s.maker = QStringLiteral("张三");
    s.reportDate = QStringLiteral("2024-06-01");
    s.datesShown = true;
    s.start = QDate(2024, 5, 1);
    s.end = QDate(2024, 5, 31);
    // Showing a box does not fill it. The codes and options keep their initial values until a test
    // sets them and calls Rebuild.
    for (reports::RptCode* box : {&s.big, &s.mid, &s.tiny, &s.store})
        box->shown = true;
    for (reports::RptOption* box : {&s.printZero, &s.notPrnLessZero, &s.costPriceFrom, &s.selfDefNo, &s.workTime})
        box->shown = true;
    // Two months after the report date of 1 June.
    s.validWarnDate = QDate(2024, 8, 1);
    run.lang = TSQLLang::forBackEnd(firebird);
    run.goodsWord = QStringLiteral("商品");
    run.sellerWord = QStringLiteral("业务员");
    // Comes after the last change to the snapshot, because the pieces do not follow it by
    // themselves.
    Rebuild(run);
    return run;
}

// Replaces the pieces as a whole, so nothing from an earlier snapshot remains. The dialect and the
// two words of the run are left alone.
void Rebuild(reports::RptRun& run) { run.pieces = reports::BuildPieces(run.snap); }

} // namespace stockfixture
