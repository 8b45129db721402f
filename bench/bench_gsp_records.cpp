// The GSP records of the report centre over a busy year: 200,000 sales-out lines and 50,000
// stock-in lots of unit U1 over 500 goods. A month of the sales record (goods word + "销售记录")
// and of the purchase record (goods word + "购进记录") read as the builder reads them (goal under
// 0.5 s each), and from the read to the preview of the prepared pages (goal under 1.5 s), medians
// of three runs.
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/hooks/reports.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "reports/gsprecords.h"
#include "reports/rptpieces.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kRuns = 3;

// The && chain stops at the first fill that fails, and the unit, dosage form, class and supplier
// come before the goods. The goods IDs are '0101' and a four-digit number, 01010000 to 01010499;
// fillSales builds its IDs by the same rule, so the two must change together.
bool fillGoods(BenchDatabase<SchemaDatabase>& b)
{
    return b.fill(QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"), "unit")
        && b.fill(QStringLiteral("insert into cReagentType (ReagentType_ID, ReagentType_Name) values (91, '片剂')"), "dosage form")
        && b.fill(QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('XY', '西药')"),
                  "class")
        && b.fill(QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, S_Seller) values "
                                 "('U1', '0300001', '华东医药股份有限公司', '钱八')"),
                  "supplier")
        && b.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < 500) do begin "
                                 "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Material_Unit, "
                                 "Material_Pattern, ReagentType_ID, Create_Addr, Authorize_No, Use_Flag) values ('0101' || "
                                 "lpad(:i, 4, '0'), '阿莫西林胶囊' || :i, 'XY', '01', '0.25g×24粒', 91, '石家庄制药', "
                                 "'国药准字H' || :i, 'Y'); i = i + 1; end end"),
                  "500 goods");
}

// Five lines make a document, and goods number i * 7 mod 500 reaches all 500 goods once in every
// 500 lines, since 7 and 500 share no factor. The day is i * 365 / lines in whole numbers: of
// 200,000 lines, line i = 100,000 falls 182 days after 1 January, on 2 July, and the last one on
// 31 December. That is about 548 lines a day. Both %1 marks are filled by the one arg().
bool fillSales(BenchDatabase<SchemaDatabase>& b, int lines)
{
    // lines spread evenly over 2026, audited, a return every 50th line.
    return b.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                 "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                                 "Out_UnitPrice, Retail_Price, PerOut_Date, Audit_State, Client_Name, Batch_No, Valid_Date) "
                                 "values ('U1', :i + 1, 'XS' || lpad(:i / 5 + 1, 8, '0'), mod(:i, 5) + 1, '0101' || "
                                 "lpad(mod(:i * 7, 500), 4, '0'), iif(mod(:i, 50) = 0, -1, 2), 9.5, 12, dateadd(:i * 365 / %1 "
                                 "day to date '2026-01-01'), 'V', '零售', 'B2601', '2028-01-01'); i = i + 1; end end")
                      .arg(lines),
                  "200,000 sales lines");
}

// Seconds to run the statement and bring all its rows into memory, or -1 when the read fails, in
// which case rows keeps its former value. The time is taken before data is destroyed, so freeing
// the rows is not counted.
double timeRead(const reports::SqlPiece& s, int& rows)
{
    QElapsedTimer t;
    t.start();
    printing::TDataRows data;
    if (!printing::ReadRows(s.text, s.values, data))
        return -1;
    rows = data.count();
    return t.nsecsElapsed() / 1e9;
}

// The rows read, labelled and laid out until the preview is asked to show the prepared pages.
double timeToPreview(const reports::GspPlan& planned, const hooks::reports::GspRecordRequest& request)
{
    QElapsedTimer t;
    // Stays at -1 when the read fails or the layout ends without asking for a preview, so the
    // caller can tell this from a real time.
    double shownAt = -1;
    // Replaces the preview window by a function that only notes the time, so no window opens
    // during the run. set() returns the former hook, which is kept for putting back.
    const auto previous = hooks::reports::ShowPreviewWindow.set(
        [&](TPrintEngine*, const TPreviewRequest&) { shownAt = t.nsecsElapsed() / 1e9; });
    // Started after the hook is in place, so the exchange is not measured.
    t.start();
    printing::TDataRows rows;
    if (printing::ReadRows(planned.statement.text, planned.statement.values, rows)) {
        // A copy, because resolving the labels changes the plan; the caller passes the same plan
        // in for each run and each must start from it unlabelled.
        reports::GspPlan plan = planned;
        reports::ResolveGspLabels(plan, rows);
        reports::ShowGspLayout(plan, rows, request);
    }
    // Must happen whether or not the read succeeded: the lambda refers to t and shownAt, which end
    // with this function, and a later call of the hook would reach into dead variables.
    hooks::reports::ShowPreviewWindow.set(previous);
    return shownAt;
}

} // namespace

int main(int argc, char** argv)
{
    // Line buffering lets each result appear as soon as it is printed, even when the output goes
    // to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    // The unit has to be U1, as the supplier and the sales lines are written under it and the
    // request below asks for it.
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    if (!fillGoods(bench) || !fillSales(bench, 200000))
        return 1;
    QElapsedTimer t;
    t.start();
    if (!fillBenchLots(50000, 137))
        return 1;
    std::printf("filled 50,000 lots in %.2f s\n", t.elapsed() / 1000.0);
    SysPara.GoodsTitle = QStringLiteral("药品");
    // The sales lines are audited ('V'); the bench lots carry another state.
    SysPara.NeedAudit = QStringLiteral("Y");
    SysPara.Need_InAudit = QStringLiteral("N");

    hooks::reports::GspRecordRequest r;
    r.unitId = QStringLiteral("U1");
    r.unitName = QStringLiteral("本店");
    r.startDate = QStringLiteral("2026-05-01");
    r.endDate = QStringLiteral("2026-05-31");
    r.paperSize = QStringLiteral("A3");
    // Taken from SysPara, so it has to come after the assignments above; later changes there would
    // need new settings.
    const reports::GspSettings settings = reports::GspSettings::FromSysPara(SQLLang);
    bool met = true;
    // Both names begin with the same goods word as SysPara.GoodsTitle. The name is also all that
    // tells BuildGspPlan which of the two records is wanted.
    for (const char* kind : {"药品销售记录", "药品购进记录"}) {
        r.reportName = QString::fromUtf8(kind);
        // Built once per record and outside the timed runs; only reading and layout are measured.
        const reports::GspPlan plan = reports::BuildGspPlan(r, settings);
        std::vector<double> runs;
        int rows = 0;
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(timeRead(plan.statement, rows));
        const double m = median(runs);
        // A single miss keeps met false to the end. The test m >= 0 is needed because a failed
        // read gives -1, which would otherwise pass as faster than the goal.
        met = met && m >= 0 && m < 0.5;
        std::printf("  %s, May: %d lines read (goal < 0.5 s): %.3f s  %s\n", kind, rows, m,
                    m >= 0 && m < 0.5 ? "goal met" : "OVER THE GOAL");
        std::vector<double> shown;
        // These runs follow the bare reads of the same statement, so the database has already met
        // its rows when the first preview is timed.
        for (int i = 0; i < kRuns; ++i)
            shown.push_back(timeToPreview(plan, r));
        const double p = median(shown);
        met = met && p >= 0 && p < 1.5;
        std::printf("  %s, May: to the preview of its pages (goal < 1.5 s): %.3f s  %s\n", kind, p,
                    p >= 0 && p < 1.5 ? "goal met" : "OVER THE GOAL");
    }
    bench.printMessages();
    // Exit code 2 means that the measurements ran but a goal was missed; 1 is returned when the
    // database or its filling failed.
    return met ? 0 : 2;
}
