// The stock-in document query over 300,000 lots in 30,000 documents of 10 lines (100 documents a
// day from 2026-01-01, 500 goods, 5 warehouses) on the embedded database: the whole list with no
// condition, one month, the lines of the focused document, and reopening a 50-line document into
// the stock-in window. Prints each run and the medians with their goals.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>
#include <functional>

#include "benchsupport.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/register.h"
#include "purchasing/tqrybillin_f.h"
#include "shared/register.h"
#include "purchasing/reopeninmemo.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// 300,000 lines at 10 a document are 30,000 documents, and at 100 documents a day they fill 300
// days from 2026-01-01.
constexpr int kLots = 300000;
constexpr int kLinesPerDoc = 10;
constexpr int kDocsPerDay = 100;
constexpr int kGoods = 500;
// Must not exceed kGoods: line i of the big document takes goods item i, and only items 0 to
// kGoods - 1 are in the dictionary.
constexpr int kBigLines = 50;
constexpr int kRuns = 5;

// Times run() kRuns times and prints each pass and the median. The first pass counts like the
// others, as nothing is warmed up beforehand. A run that answers false ends the measurement with
// -1.
double billInBenchTimed(const char* what, const std::function<bool()>& run, const std::function<int()>& rows, double goalMs)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!run()) {
            std::fprintf(stderr, "%s failed\n", what);
            return -1;
        }
        // Taken before rows() is called, so counting and printing stay outside the time.
        const double ms = t.nsecsElapsed() / 1e6;
        times.push_back(ms);
        std::printf("%s %d: %d rows, %.1f ms\n", what, i + 1, rows(), ms);
    }
    const double m = median(times);
    std::printf("median %.1f ms for %s (goal: under %.0f ms)\n", m, what, goalMs);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    // Both modules are registered before a window is made. The reopening at the end passes through
    // FormRegistry, whose modal runner is replaced there.
    shared::registerShared();
    purchasing::registerPurchasing();
    TDBVarUnit::InKind = QLatin1Char('N');
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.CheckedQryDate = QStringLiteral("N");
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')",
                     "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('U1', '0300001', '华康医药')",
                     "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"};
    // Makes warehouses 1 to 5, the range that mod(:i / %2, 5) + 1 produces for the documents.
    for (int s = 1; s <= 5; ++s)
        rows << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', %1, '%1号库')")
                    .arg(s);
    QElapsedTimer fill;
    fill.start();
    if (!sqlrows::write(bench.db, rows).isEmpty()
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, Use_Flag) values "
                   "('0101' || lpad(:i, 4, '0'), '药品' || :i, '01', '01', 'Y'); i = i + 1; end end")
                                  .arg(kGoods))
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, In_Num, "
                   "Out_Num, Back_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State, AmtMode_ID, Should_Amt, "
                   "Real_Amt, Input_Man) values ('U1', :i + 1, 'RK26' || lpad(:i / %2 + 1, 7, '0'), mod(:i, %2) + 1, "
                   "dateadd(:i / %3 day to date '2026-01-01'), dateadd(:i / %3 day to date '2026-01-01'), "
                   "'0101' || lpad(mod(:i, %4), 4, '0'), 5, 0, 0, 1, mod(:i / %2, 5) + 1, '0300001', 1, 'I', 1, "
                   "iif(mod(:i, %2) = 0, 50, 0), iif(mod(:i, %2) = 0, 50, 0), '张三'); i = i + 1; end end")
                                  .arg(kLots)
                                  .arg(kLinesPerDoc)
                                  .arg(kLinesPerDoc * kDocsPerDay)
                                  .arg(kGoods))
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, In_Num, "
                   "Out_Num, Back_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State, AmtMode_ID, Should_Amt, "
                   "Real_Amt, Input_Man) values ('U1', %2 + :i + 1, 'RKBIG', :i + 1, date '2026-12-14', date '2026-12-14', "
                   "'0101' || lpad(:i, 4, '0'), 5, 0, 0, 1, 1, '0300001', 1, 'I', 1, iif(:i = 0, 250, 0), 0, '张三'); "
                   "i = i + 1; end end")
                                  .arg(kBigLines)
                                  .arg(kLots))) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    std::printf("filled %d lots in %d documents and one of %d lines in %.2f s\n", kLots, kLots / kLinesPerDoc, kBigLines,
                fill.elapsed() / 1000.0);

    TMVarsForms::NewFormTitle = QStringLiteral("入库单查询");
    purchasing::TQryBillIn_F w;
    w.ApplyColumnVisibility();
    // Reads the model when called, so it gives the row count of whichever query ran last.
    const auto listed = [&w] { return w.query()->rowCount(); };
    // The list has one row a document, so this run reads about 30,000 rows, RKBIG among them, and
    // not the 300,000 lines.
    billInBenchTimed("the whole list", [&w] { return w.RunQuery(); }, listed, 1500);

    shared::ConditionInput range;
    range.dateTicked = true;
    range.dateField = QStringLiteral("In_Date");
    range.dateCaption = QStringLiteral("入库日期 从");
    range.beginDate = QDate(2026, 3, 1);
    range.endDate = QDate(2026, 3, 31);
    // March has 31 days of 100 documents, so about 3,100 rows are expected. The condition stays in
    // place, and the next measurement takes its focused document from this shorter list.
    w.conditions().AddCondition(range);
    billInBenchTimed("one month", [&w] { return w.RunQuery(); }, listed, 300);

    // ShowDocumentLines gives no result that is used here. Success is read from the lower query
    // being open, and its row count should be the 10 lines of a document.
    billInBenchTimed(
        "the lines of the focused document",
        [&w] {
            w.ShowDocumentLines();
            return w.lowerQuery()->isOpen();
        },
        [&w] { return w.lowerQuery()->rowCount(); }, 50);

    // The 50-line document reopened for modification; the modal window closes at once.
    w.conditions().Clear();
    // The date range had to be cleared first, as RKBIG is dated 2026-12-14 and March would hide
    // it. The text starts with " and " because it is appended to a filter, and the ? takes the
    // document number from the values beside it.
    w.AppendBaseFilter({QStringLiteral(" and InWare_No=? "), {QStringLiteral("RKBIG")}});
    // Exactly one row proves both that the document is there and that the list shows documents,
    // not lines. ReopenInMemo works from the grid, so the wanted document has to be the one
    // listed.
    if (!w.RunQuery() || w.query()->rowCount() != 1) {
        std::fprintf(stderr, "the big document is not listed\n");
        return 1;
    }
    int loaded = 0;
    // Stands in for the modal loop: it looks at the finished window and returns at once, so no
    // user is needed. One row of the grid is not counted as a document line, so 51 rows give 50.
    // The counter is captured by reference and has to outlive the calls.
    FormRegistry::setModalRunner([&loaded](QWidget* window) {
        if (auto* grid = window->findChild<QTableWidget*>(QStringLiteral("StringGrid1")))
            loaded = grid->rowCount() - 1;
        if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("btnOK")))
            ok->setEnabled(false);  // freed without the unsaved-data question
        return 0;
    });
    // The time covers the whole call: building the window, loading the lines, the runner and
    // closing. The lambda answers true in any case, so read the printed row count with the time:
    // 50 means that all lines arrived.
    billInBenchTimed(
        "reopening a 50-line document",
        [&w] {
            purchasing::ReopenInMemo(w.grid(), QLatin1Char('E'));
            return true;
        },
        [&loaded] { return loaded; }, 300);
    return 0;
}
