// The stock-in line query over 300,000 lots (1,000 a day from 2026-01-01, 500 goods, 5 warehouses)
// on the embedded database: a month's date range and two conditions (warehouse, goods name), queried
// into the grid as "查询&Q" does. Prints each query and their median (goal: under 1.5 s).
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/tqryauditor_f.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// At 1,000 lots a day the data covers 300 days, up to 2026-10-27, so the month queried below lies
// well inside it.
constexpr int kLots = 300000;
constexpr int kLotsPerDay = 1000;
constexpr int kGoods = 500;
constexpr int kRuns = 5;

// Builds one "field equals text" condition. The date members keep their defaults, since the date
// range is added as a condition of its own.
shared::ConditionInput auditorBenchCondition(const QString& field, const QString& caption, const QString& value)
{
    shared::ConditionInput in;
    in.fieldName = field;
    in.caption = caption;
    in.kind = shared::FieldKind::Text;
    in.condition = QStringLiteral(" =");
    in.value = value;
    return in;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    // U1 is the unit that the rows below are written for, and the date given lies after the last
    // lot.
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    TDBVarUnit::InKind = QLatin1Char('N');
    SysPara.GoodsTitle = QStringLiteral("商品");
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')",
                     "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('U1', '0300001', '华康医药')",
                     "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"};
    // One arg() call replaces both %1 marks: s = 2 gives warehouse 2 named 2号库, the name the
    // second condition asks for.
    for (int s = 1; s <= 5; ++s)
        rows << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', %1, '%1号库')")
                    .arg(s);
    // The steps are joined by ||, so the first failure stops the rest. The goods are made by a
    // loop inside the database, one statement instead of 500, with ids 01010000 to 01010499.
    if (!sqlrows::write(bench.db, rows).isEmpty()
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Use_Flag) values "
                   "('0101' || lpad(:i, 4, '0'), '药品' || :i, '01', '01', 'Y'); i = i + 1; end end")
                                  .arg(kGoods))) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    // Started after the dictionaries are written, so the printed fill time is that of the lots
    // alone.
    QElapsedTimer fill;
    fill.start();
    if (!fillBenchLots(kLots, kLotsPerDay, kGoods)) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    std::printf("filled %d lots in %.2f s\n", kLots, fill.elapsed() / 1000.0);

    TMVarsForms::NewFormTitle = QStringLiteral("入库明细查询");
    purchasing::TQryAuditor_F w;
    // Both ends are given as whole days: March has 31 of them, about 31,000 lots before the other
    // conditions narrow the list.
    w.conditions().AddCondition(
        benchDateRange(QStringLiteral("In_Date"), QStringLiteral("入库日期 从"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    w.conditions().AddCondition(auditorBenchCondition(QStringLiteral("StorePos_Name"), QStringLiteral("仓库"),
                                                      QStringLiteral("2号库")));
    // All goods made above belong to big type 01, named 药品, so this condition adds work to the
    // query without removing rows.
    w.conditions().AddCondition(auditorBenchCondition(QStringLiteral("MaterialBigType_Name"), QStringLiteral("大类"),
                                                      QStringLiteral("药品")));
    const double ms = timeBenchQueries(w, kRuns, bench.msgs);
    // A negative time means that a query failed. A median above the goal is only printed and
    // leaves the exit code at 0.
    if (ms < 0)
        return 1;
    std::printf("median %.1f ms for a month and two conditions over %d lots (goal: under 1500 ms)\n", ms, kLots);
    return 0;
}
