// The sales-out document query over 100,000 documents of 5 lines (500,000 lines, 274 documents a
// day from 2026-01-01, 500 goods, 5 warehouses, 200 clients) on the embedded database: a month's
// range (about 8,000 documents) into the documents grid with its footers as "查询&Q" does, with the
// lines of the focused document; then the lines reloaded as the focus moves down the list, one
// document a key. Goals: under 1 s and under 30 ms.
#include "benchsupport.h"

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/register.h"
#include "sales/tqrybillout_f.h"
#include "shared/register.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// The line count drives the whole fill: 500,000 lines at 5 a document give 100,000 documents. Keep
// it a multiple of kBillOutPerDoc, or the last document falls short of its lines and the printed
// document count is rounded down.
constexpr int kBillOutLines = 500000;
constexpr int kBillOutPerDoc = 5;
// The day comes from i / (5 * 274) = i / 1370, so each day holds whole documents. The last line, i
// = 499999, gives day 364, which is 2026-12-31: the ledger fills exactly one year.
constexpr int kBillOutDocsPerDay = 274;
constexpr int kBillOutRuns = 5;
constexpr int kBillOutMoves = 50;

} // namespace

// Any step that fails ends the run with 1, so a printed median stands for a full set of successful
// runs. The globals and the data come before the window is built, and the focus moves need the
// result of the last query.
int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    sales::registerSales();
    SetTestOperator(QStringLiteral("ADMIN"));
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
    TDBVarUnit::OutKind = QLatin1Char('A');
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.CheckedQryDate = QStringLiteral("N");
    // The keys written here are the ones the fills below use: unit U1 for every document line and
    // material unit 01 for every product.
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"};
    // Warehouses 1 to 5 match mod(i, 5) + 1 in the document fill, so every line points to an
    // existing warehouse.
    for (int s = 1; s <= 5; ++s)
        rows << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', %1, '%1号库')")
                    .arg(s);
    // The steps are chained with ||, so the first failure skips the rest. Every value of a
    // document line follows from i. For i = 7: document XS0000002, row 3, 2026-01-01, product
    // 01010007, warehouse 3, client C1. The total of 45 on row 1 is 5 lines at 9. Documents 1, 4,
    // 7 and so on have 20 paid and owe 25; the others are paid in full.
    if (!sqlrows::write(bench.db, rows).isEmpty()
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < 500) do begin "
                                      "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price) "
                                      "values ('0101' || lpad(:i, 4, '0'), '药品' || :i, '01', 'Y', 10); i = i + 1; end end"),
                       "500 goods")
        // Line 1 of each document carries the totals; every third document still owes.
        || !bench.fill(QStringLiteral(
                           "execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                           "PerOut_Num, Out_UnitPrice, Retail_Price, Out_Agio, OStorePos_ID, oBillType_ID, AmtMode_ID, "
                           "ClientType_ID, Client_ID2, Client_Name, Audit_State, Input_Man, Out_Name, outList_No, "
                           "OutInWare_No, Get_Days, OShould_Amt, OReal_Amt) values ('U1', :i + 1, "
                           "'XS' || lpad(:i / %2 + 1, 7, '0'), mod(:i, %2) + 1, dateadd(:i / %3 day to date '2026-01-01'), "
                           "'0101' || lpad(mod(:i, 500), 4, '0'), 1, 9, 10, 0.9, mod(:i, 5) + 1, 1, 1, '01', "
                           "'C' || mod(:i / %2, 200), '客户', 'D', 'ADMIN', '李四', mod(:i, 500) + 1, 'RK2601' || '00001', "
                           "15, iif(mod(:i, %2) = 0, 45, 0), iif(mod(:i, %2) = 0, iif(mod(:i / %2, 3) = 0, 20, 45), 0)); "
                           "i = i + 1; end end")
                           .arg(kBillOutLines)
                           .arg(kBillOutPerDoc)
                           .arg(kBillOutPerDoc * kBillOutDocsPerDay),
                       "100,000 documents of 5 lines")) {
        bench.printMessages();
        return 1;
    }

    TMVarsForms::NewFormTitle = QStringLiteral("销货单据查询");
    sales::TQryBillOut_F w;
    w.setWindowTitle(TMVarsForms::NewFormTitle);
    w.ApplyColumnVisibility();
    // Added once, before the loop, so all runs repeat the same query. March has 31 days of 274
    // documents, 8,494 in the data.
    w.conditions().AddCondition(benchDateRange(QStringLiteral("PerOut_Date"), QStringLiteral("出库日期 从"),
                                               QDate(2026, 3, 1), QDate(2026, 3, 31)));
    std::vector<double> grid;
    for (int i = 0; i < kBillOutRuns; ++i) {
        QElapsedTimer t;
        t.start();
        // The clock covers the query and the footers. A failed run stops the program rather than
        // leaving a gap in the samples.
        if (!w.RunQuery()) {
            bench.printMessages();
            return 1;
        }
        // Asked for explicitly before the clock is read, so the cost of the footers is part of the
        // figure. Reading their texts for the print comes after it.
        w.grid()->updateFooter();
        grid.push_back(t.nsecsElapsed() / 1e6);
        std::printf("query %d: %d documents with %d lines of the focused one, %.1f ms; footer %s, owed %s\n", i + 1,
                    w.query()->rowCount(), w.lowerQuery()->rowCount(), grid.back(),
                    qPrintable(w.grid()->footerText(w.grid()->columnIndex(QStringLiteral("OutBase_No")))),
                    qPrintable(w.grid()->footerText(w.grid()->columnIndex(QStringLiteral("Owe_Amt")))));
    }
    std::printf("median %.1f ms for a month's documents into the grid over %d documents (goal: under 1000 ms)\n",
                median(grid), kBillOutLines / kBillOutPerDoc);

    // The focus moves up the list one document at a time; each move reads that document's lines.
    std::vector<double> moves;
    // Starts at the last row, and --row steps before focusing, so that row itself is never a
    // target. With 8,494 rows the first move goes to row 8492 and the fiftieth to 8443. The row >
    // 0 test stops the loop once row 0 has been focused.
    int row = w.query()->rowCount() - 1;
    for (int i = 0; i < kBillOutMoves && row > 0; ++i) {
        QElapsedTimer t;
        t.start();
        w.grid()->setFocusedCell(--row, 1);
        moves.push_back(t.nsecsElapsed() / 1e6);
        // Checked outside the clock. Every document was filled with exactly 5 lines, so any other
        // count means the move did not bring in a document's lines, and its time would say
        // nothing.
        if (w.lowerQuery()->rowCount() != kBillOutPerDoc) {
            std::fprintf(stderr, "the lines of row %d were not read\n", row);
            return 1;
        }
    }
    std::printf("median %.2f ms, slowest %.2f ms to reload the lines on a focus move, %zu moves (goal: under 30 ms)\n",
                median(moves), *std::max_element(moves.begin(), moves.end()), moves.size());
    bench.printMessages();
    return 0;
}
