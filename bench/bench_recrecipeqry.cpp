// The case-record query over 100,000 case records (300,000 lines: a Chinese, a Western and a fee
// line each) of one unit, about 94 visits a day from 2024-01-01: a month's visit-date range into
// the grid through the window's query (goal: under 0.5 s), then the focus moved down the list
// record by record, each move reloading the three line grids (goal: under 20 ms a move). The
// display view's month is printed beside it for scale.
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "clinic/trecrecipeqry_f.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// Visit dates come from dividing the record index by kPerDay, so changing either constant moves
// the last day filled. With 100,000 and 94 the last index, 99,999, gives day 1,063, which is
// 2026-11-29. November 2026 starts at index 97,290 and so holds 2,710 records; fewer records, or
// more a day, could end the data before the queried month.
constexpr int kRecords = 100000;
constexpr int kPerDay = 94;
constexpr int kMoves = 200;

// Takes its own copy, so the sort leaves the caller's timings in their order. The index is rounded
// down: 200 values give 190, the 191st smallest. An empty vector has no element to return, so main
// rules that out before calling.
double percentile95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() * 95 / 100];
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv, QStringLiteral("pradomi"));
    if (!bench.start(QStringLiteral("01"), QDate(2026, 11, 30)))
        return 1;
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                                   "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('Z001', '当归', 'Y')",
                                   "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('X001', '注射液', 'Y')"})
             .isEmpty())
        return 1;
    // Numbers "R" + 10 digits; the lines under "ZC", "XC" and "FY" + the number.
    const QString no = QStringLiteral("'R' || lpad(:i, 10, '0')");
    // The key expression is pasted in as SQL text, not as a value, so the engine works it out
    // afresh for each i: 42 gives R0000000042 and the line keys ZCR0000000042, XCR0000000042 and
    // FYR0000000042. Both blocks must use the same expression, or lines and records would not
    // match. The second block runs only if the first succeeded, and gives each record exactly one
    // row in each line table, which the check after the focus moves relies on.
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into gRecHis (ComUnit_ID, RecMedi_No, See_Date, See_Time, IsFirst, Client_Name, "
                                   "Client_Abbr, Sex, Age, Tel, Post_Addr, Doctor_Name, Input_Man, Input_Date, Leaguer_Card, "
                                   "Recipe_No, wRecipe_No, Fee_No, Main_Info, Cure_View, Metier_ID, EduDegree_ID, CertifiType_ID) "
                                   "values ('01', %2, dateadd(:i / %3 day to date '2024-01-01'), "
                                   "dateadd(:i / %3 day to date '2024-01-01'), '初诊', '病人' || mod(:i, 5000), 'BR', '男', '40', "
                                   "'138', '城东路' || mod(:i, 300) || '号', '李医生', 'ADMIN', date '2026-11-30', "
                                   "'H' || mod(:i, 5000), 'ZC' || %2, 'XC' || %2, 'FY' || %2, '咳嗽三天', '多饮水', '01', '01', "
                                   "1); i = i + 1; end end")
                        .arg(kRecords)
                        .arg(no)
                        .arg(kPerDay),
                    "100,000 case records")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, "
                                      "Unit_Price, Ji_Num, Unit_Num, Usage) values ('01', :i + 1, 'ZC' || %2, 1, 'Z001', 70, "
                                      "0.5, 7, 10, '水煎服'); "
                                      "insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, "
                                      "Sum_Num, Unit_Price, DoNum_Unit, Usage) values ('01', :i + 1, 'XC' || %2, 1, 'X001', "
                                      "'5', 2, 12, 'ml', 'i.v.'); "
                                      "insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt) "
                                      "values ('01', :i + 1, 'FY' || %2, 1, 'FW000000', 3); i = i + 1; end end")
                           .arg(kRecords)
                           .arg(no),
                       "300,000 lines"))
        return 1;

    TMVarsForms::NewFormTitle = QStringLiteral("病历处方单据查询");
    clinic::TRecRecipeQry_F w;
    w.resize(1280, 800);
    w.show();
    w.eBeginDate->setDate(QDate(2026, 11, 1));
    w.eEndDate->setDate(QDate(2026, 11, 30));
    w.cbDate->setChecked(true);
    // The dates and the checkbox are set before this call, and it is made once, outside the loop,
    // so the five timings cover RunQuery alone.
    w.AddCondition();
    std::vector<double> queries;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        if (!w.RunQuery()) {
            bench.printMessages();
            return 1;
        }
        queries.push_back(t.nsecsElapsed() / 1e6);
    }
    const int rows = w.query()->rowCount();
    // A median keeps one slow run, such as a first one with cold caches, from deciding the result.
    const double query = median(queries);
    std::printf("a month's case records into the grid (lean statement, last record's lines read): %d rows, median %.1f ms "
                "(goal < 500 ms) %s\n",
                rows, query, query < 500 ? "ok" : "SLOW");
    int viewRows = 0;
    // Timed once, without window or grid, and without a say in the exit code.
    const double view = timeStatementAlone(
        {QStringLiteral("select * from V_gRecHis where 1=1 and ComUnit_ID=? and See_Date between ? and ?"),
         {QStringLiteral("01"), QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")}},
        viewRows);
    std::printf("for scale, the same month through V_gRecHis, statement alone: %d rows, %.1f ms\n", viewRows, view);

    std::vector<double> moves;
    // A month with fewer than 200 records shortens the loop instead of focusing rows that do not
    // exist. No events are processed between moves, so only work done inside setFocusedCell itself
    // is timed.
    for (int r = 0; r < kMoves && r < rows; ++r) {
        QElapsedTimer t;
        t.start();
        w.dxDBGrid1->setFocusedCell(r, 0);
        moves.push_back(t.nsecsElapsed() / 1e6);
    }
    // The grids now show the last focused record. One row in each proves that its lines were read
    // and that rows of earlier records did not pile up. The empty test comes first because the
    // median and the percentile below need at least one timing.
    if (moves.empty() || w.dxDBGrid2->model()->rowCount() != 1 || w.dxDBGrid3->model()->rowCount() != 1
        || w.dxDBGrid4->model()->rowCount() != 1) {
        std::fprintf(stderr, "the line grids were not reloaded\n");
        return 1;
    }
    const double move = median(moves);
    std::printf("focus moved over %zu records, the three line grids reloaded each time: median %.2f ms, p95 %.2f ms "
                "(goal < 20 ms) %s\n",
                moves.size(), move, percentile95(moves), move < 20 ? "ok" : "SLOW");
    int lineRows = 0;
    const double viewLines = timeStatementAlone(
        {QStringLiteral("select * from V_gReciCn where 1=1 and Recipe_No=? and ComUnit_ID=?"),
         {w.currentValue(QStringLiteral("Recipe_No")), QStringLiteral("01")}},
        lineRows);
    std::printf("for scale, one record's Chinese lines through V_gReciCn, statement alone: %.1f ms\n", viewLines);
    bench.printMessages();
    w.close();
    // The exit code depends on the two medians alone; the 95th percentile is only printed.
    return query < 500 && move < 20 ? 0 : 1;
}
