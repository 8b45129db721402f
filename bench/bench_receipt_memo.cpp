// The receipt line query over 200,000 receipt lines (20,000 receipts of 10 lines, 500 goods, 500
// lines a day from 2026-01-01) on the embedded database: a date range that holds 50,000 of them,
// queried into the grid as "查询&Q" does. Prints each query and their median (goal: under 1.5 s).
#include <QElapsedTimer>
#include <cstdio>

#include "benchsupport.h"
#include "core/heapsetting.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "purchasing/treceiptmemoqry_f.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// At 500 lines a day this covers 400 days, 2026-01-01 to 2027-02-04, so the queried range is a
// quarter of the table. Example for i = 12345: receipt HZ26001235, row 6, product 01010345,
// warehouse 2, date 2026-01-25.
constexpr int kReceiptLines = 200000;
constexpr int kReceiptRuns = 5;

} // namespace

// Lookup rows, products and receipt lines are written before the window is built, and any failure
// ends the program with 1 before a median is printed.
int main(int argc, char** argv)
{
    core::KeepHeapMapped();     // as the program keeps its heap
    core::LoadLocalZoneOnce();  // and reads the local zone
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 31)))
        return 1;
    SysPara.GoodsTitle = QStringLiteral("商品");
    // The receipt and product fills refer to these keys by the same literals: unit U1, supplier
    // 0300001, product type 01 and material unit 01. Change them together.
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')",
                     "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('U1', '0300001', '华康医药')",
                     "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"};
    // Warehouses 1 to 4, matching mod(i, 4) + 1 in the receipt fill.
    for (int s = 1; s <= 4; ++s)
        rows << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', %1, '%1号库')")
                    .arg(s);
    // An empty result means that all rows were written. The comma operator prints the message and
    // then returns 1.
    if (!sqlrows::write(bench.db, rows).isEmpty())
        return std::fprintf(stderr, "set-up failed\n"), 1;
    // Products 01010000 to 01010499. The receipt fill builds the same codes from mod(i, 500), so
    // every line finds its product.
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < 500) do begin "
                                   "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, "
                                   "Use_Flag) values ('0101' || lpad(:i, 4, '0'), '药品' || :i, '01', '01', 'Y'); "
                                   "i = i + 1; end end"),
                    "goods"))
        return 1;
    // 200,000 lines, 500 a day: the first 100 days hold 50,000.
    if (!bench.fill(QStringLiteral(
                        "execute block as declare i integer = 0; begin while (i < %1) do begin "
                        "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, SupplierCom_ID, RowNo, Material_ID, In_Num, "
                        "InI_Num, Unit_Price, Tax_Rate, UnitPrice_Tax, StorePos_ID, Input_Man, Receipt_Date, Should_Amt, "
                        "Receipt_State) values ('U1', :i + 1, 'HZ26' || lpad(:i / 10 + 1, 6, '0'), '0300001', mod(:i, 10) + 1, "
                        "'0101' || lpad(mod(:i, 500), 4, '0'), 10, 0, 2, 0.13, 2.26, mod(:i, 4) + 1, '张三', "
                        "dateadd(:i / 500 day to date '2026-01-01'), 200, 'N'); i = i + 1; end end")
                        .arg(kReceiptLines),
                    "200,000 receipt lines"))
        return 1;

    TMVarsForms::NewFormTitle = QStringLiteral("回执单明细查询");
    purchasing::TReceiptMemoQry_F w;
    w.conditions().AddCondition(benchDateRange(QStringLiteral("Receipt_Date"), QStringLiteral("开单日期 从"),
                                               QDate(2026, 1, 1), QDate(2026, 4, 10)));
    // Repeats the same query on the one window. A negative result marks a failure, not a time, and
    // must be tested before it is printed.
    const double ms = timeBenchQueries(w, kReceiptRuns, bench.msgs);
    if (ms < 0)
        return 1;
    std::printf("median %.1f ms for 100 days of %d receipt lines (goal: under 1500 ms)\n", ms, kReceiptLines);
    return 0;
}
