// The sales-out line query over 500,000 sales lines (1,370 a day from 2026-01-01, 500 goods, 5
// warehouses, 200 clients) on the embedded database: a month's date range queried into the grid
// with its footers as "查询&Q" does, beside the statement's own time (read alone, every row
// fetched) and the same list read from the whole line view as it was before the lean statement;
// then a 50-line document reopened into its window for modification, with the client's debts and
// history totals shown. Goals: under 2 s and under 0.3 s.
#include "benchsupport.h"

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/outmemolinesql.h"
#include "sales/register.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/register.h"
#include "sales/reopenoutmemo.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// 500,000 lines at 1,370 a day fill 365 days, the whole of 2026. Keep the daily figure a multiple
// of 10: a document has 10 lines, so 137 whole documents fall on each day and none is split over
// two dates.
constexpr int kLines = 500000;
constexpr int kLinesPerDay = 1370;
constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    sales::registerSales();
    SetTestOperator(QStringLiteral("ADMIN"));
    // The same name as Input_Man in the sales lines written below, so the documents belong to the
    // operator who queries and reopens them.
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
    TDBVarUnit::OutKind = QLatin1Char('A');
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.CheckedQryDate = QStringLiteral("N");
    // Switched on because the reopening is measured with the client's debts on show.
    SysPara.ViewClientOwe = QStringLiteral("Y");
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')"};
    for (int s = 1; s <= 5; ++s)
        rows << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', %1, '%1号库')")
                    .arg(s);
    if (!sqlrows::write(bench.db, rows).isEmpty()
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < 500) do begin "
                                      "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Retail_Price) values "
                                      "('0101' || lpad(:i, 4, '0'), '药品' || :i, 'Y', 10); i = i + 1; end end"),
                       "500 goods")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < 200) do begin "
                                      "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values "
                                      "('U1', 'C' || :i, '客户' || :i, '01'); i = i + 1; end end"),
                       "200 clients")
        || !fillBenchLots(500, 500)
        // Documents of 10 lines; row 1 carries the totals; every third document still owes.
        || !bench.fill(QStringLiteral(
                           "execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                           "PerOut_Num, Out_UnitPrice, Retail_Price, Out_Agio, OStorePos_ID, oBillType_ID, AmtMode_ID, "
                           "ClientType_ID, Client_ID2, Client_Name, Audit_State, Input_Man, outList_No, OutInWare_No, "
                           "OShould_Amt, OReal_Amt) values ('U1', :i + 1, 'XS' || lpad(:i / 10 + 1, 7, '0'), "
                           "mod(:i, 10) + 1, dateadd(:i / %2 day to date '2026-01-01'), "
                           "'0101' || lpad(mod(:i, 500), 4, '0'), 1, 9, 10, 0.9, mod(:i, 5) + 1, 1, 1, '01', "
                           "'C' || mod(:i / 10, 200), '客户', 'D', 'ADMIN', mod(:i, 500) + 1, 'RK2601' || '00001', "
                           "iif(mod(:i, 10) = 0, 90, 0), iif(mod(:i, 10) = 0, iif(mod(:i / 10, 3) = 0, 50, 90), 0)); "
                           "i = i + 1; end end")
                           .arg(kLines)
                           .arg(kLinesPerDay),
                       "500,000 sales lines")) {
        bench.printMessages();
        return 1;
    }

    TMVarsForms::NewFormTitle = QStringLiteral("销货明细查询");
    sales::TQryOutMemo_F w;
    w.setWindowTitle(TMVarsForms::NewFormTitle);
    w.ApplyColumnVisibility();
    shared::ConditionInput range;
    range.dateTicked = true;
    range.dateField = QStringLiteral("PerOut_Date");
    range.dateCaption = QStringLiteral("出库日期 从");
    range.beginDate = QDate(2026, 3, 1);
    range.endDate = QDate(2026, 3, 31);
    // March holds 31 x 1,370 = 42,470 lines, the number of rows to expect from the queries below.
    w.conditions().AddCondition(range);
    std::vector<double> grid, statement, view;
    // Counts the listed columns as the commas before the first " from (" plus one: "a,b,c from ("
    // gives 3. This holds as long as no listed expression has a comma of its own.
    const int listed = int(w.declaration().baseSql.section(QStringLiteral(" from ("), 0, 0).count(QLatin1Char(','))) + 1;
    // Each pass runs the three ways in turn, so a slow spell of the machine doesn't fall on one of
    // them alone. RunQuery comes first and puts the window's own statement back into the model,
    // which the view query at the end of the previous pass had replaced.
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!w.RunQuery()) {
            bench.printMessages();
            return 1;
        }
        // Called inside the timed span, since the goal is for the grid with its footers.
        w.grid()->updateFooter();
        const double ms = t.nsecsElapsed() / 1e6;
        grid.push_back(ms);
        // The same statement alone, every row fetched.
        const shared::SqlTerm sql = w.QuerySql();
        int n = 0;
        // n comes back as the number of rows fetched. It is printed beside the grid's count, and
        // the two should agree.
        statement.push_back(timeStatementAlone(sql, n));
        // The row count and footer must be read here: the view query below opens in the same model
        // and would replace them.
        const int rows = w.query()->rowCount();
        const QString footer = w.grid()->footerText(w.grid()->columnIndex(QStringLiteral("OutBase_No")));
        // Before: the same conditions over the whole line view into the grid.
        QElapsedTimer v;
        v.start();
        // The rewritten text is run with the values of the original, so it has to keep the same
        // placeholders in the same order.
        if (!w.query()->open(sales::OutLineViewSql(sql.sql), sql.values))
            return 1;
        w.grid()->updateFooter();
        view.push_back(v.nsecsElapsed() / 1e6);
        std::printf("query %d: %d rows of %d columns into the grid with footers %.1f ms (statement alone %d rows %.1f ms); "
                    "footer %s; from the whole view %.1f ms\n",
                    i + 1, rows, listed, ms, n, statement.back(), qPrintable(footer), view.back());
    }
    std::printf("median %.1f ms into the grid (before, from the whole view: %.1f ms), statement alone %.1f ms, a month "
                "over %d lines (goal: under 2000 ms)\n",
                median(grid), median(view), median(statement), kLines);

    // A 50-line document of client C7 (other documents of C7 owe: its debts and totals are shown).
    if (!bench.fill(QStringLiteral(
                        "execute block as declare i integer = 0; begin while (i < 50) do begin "
                        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                        "PerOut_Num, Out_UnitPrice, Retail_Price, Out_Agio, OStorePos_ID, oBillType_ID, AmtMode_ID, "
                        "ClientType_ID, Client_ID2, Client_Name, Audit_State, Input_Man, outList_No, OutInWare_No, "
                        "OShould_Amt, OReal_Amt) values ('U1', 900001 + :i, 'XS9999999', :i + 1, date '2026-12-14', "
                        "'0101' || lpad(:i, 4, '0'), 1, 9, 10, 0.9, 1, 1, 1, '01', 'C7', '客户7', 'D', 'ADMIN', "
                        ":i + 1, 'RK260100001', iif(:i = 0, 450, 0), iif(:i = 0, 100, 0)); i = i + 1; end end"),
                    "a 50-line document")) {
        bench.printMessages();
        return 1;
    }
    const QVariantMap row = shared::ReadRecord(
        QStringLiteral("select * from V_aOutMemo where ComUnit_ID = 'U1' and OutBase_No = 'XS9999999' and RowNo = 1"), {});
    double shownAt = 0;
    // In the data, 83 of C7's 250 ordinary documents owe 40 each, 3,320 together, and the 50-line
    // document adds 350.
    QString debts;
    QElapsedTimer r;
    // Called in place of the modal loop, once the window is ready. The time is taken first, before
    // the debts are looked up, and returning at once lets the reopening call finish. The timer,
    // time and text are captured by reference, so they must stay alive as long as the runner can
    // be called.
    FormRegistry::setModalRunner([&](QWidget* form) {
        shownAt = r.nsecsElapsed() / 1e6;
        if (auto* owe = form->findChild<QWidget*>(QStringLiteral("lOweSum")))
            debts = owe->property("text").toString();
        return 0;
    });
    std::vector<double> reopen;
    for (int i = 0; i < kRuns; ++i) {
        // Starts the clock that the runner reads during the call below, so it has to come before
        // ReopenOutMemo.
        r.start();
        sales::ReopenOutMemo(shared::ReopenSource::fromRow(row), QLatin1Char('E'));
        // Uses the moment noted by the runner, not the time after the call, so closing and freeing
        // the window is left out.
        reopen.push_back(shownAt);
        std::printf("reopen %d: 50 lines shown after %.1f ms (%s)\n", i + 1, shownAt, qPrintable(debts));
    }
    std::printf("median %.1f ms to reopen a 50-line document with the client's debts and totals (goal: under 300 ms)\n",
                median(reopen));
    bench.printMessages();
    return 0;
}
