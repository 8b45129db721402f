#pragma once
// The engine's 500-line document: an 8-column table on 220 x 140 mm paper, 17 rows a page with
// page sums, prepared and written to PDF. Shared by the benches that report beside it.
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sched.h>

#include "printing/engine/columntable.h"
#include "printing/engine/outputs.h"

namespace printbench {

using namespace printing;

// CPU seconds of this thread: on a shared machine the wall clock mostly measures the neighbours.
inline double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Keeps the process on one core (PRINT_BENCH_CPU, else the one it starts on), so that the runs do
// not migrate between cores and their caches on a shared machine; says which.
inline void pinToOneCore()
{
    const char* wanted = std::getenv("PRINT_BENCH_CPU");
    const int cpu = wanted ? std::atoi(wanted) : sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::printf("pinned to core %d\n", cpu);
    else
        std::printf("not pinned (core %d refused)\n", cpu);
}

inline constexpr int kLines = 500;
inline constexpr int kRowsPerPage = 17;
inline constexpr int kRuns = 10;

inline TDataRows benchRows()
{
    TDataRows rows;
    rows.Fields = {"Material_ID", "Material_Name", "Material_Pattern", "MaterialUnit_Name", "Create_Addr",
                   "Out_Num", "Unit_Price", "Out_Amt"};
    for (int i = 1; i <= kLines; ++i)
        rows.Rows.append({QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("阿莫西林胶囊%1").arg(i),
                          QStringLiteral("0.25克×24粒"), QStringLiteral("盒"), QStringLiteral("广州白云山制药"),
                          double(i % 40 + 1), 12.5, 12.5 * (i % 40 + 1)});
    return rows;
}

inline TReportDef benchLayout()
{
    TReportDef def;
    def.Name = QStringLiteral("QuickRepOut");
    def.Title = QStringLiteral("销售出库单");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 220;
    def.Page.LengthMm = 140;
    def.Page.TopMarginMm = 5;
    def.Page.BottomMarginMm = 5;
    def.Page.LeftMarginMm = 5;
    def.Page.RightMarginMm = 5;
    def.Font.Size = 9;
    TReportBand& head = def.addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 60);
    TReportItem title;
    title.Name = QStringLiteral("lTitle");
    title.Text = def.Title;
    title.Left = 250;
    title.Width = 200;
    head.Items << title;
    def.addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    def.addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 20);
    TReportBand& foot = def.addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 40);
    for (const char* name : {"lPageNum", "lPageAmt", "lPageNo"}) {
        TReportItem i;
        i.Name = QString::fromLatin1(name);
        i.Left = name[5] == 'N' ? 420 : name[5] == 'A' ? 600 : 300;
        i.Width = 100;
        foot.Items << i;
    }
    return def;
}

inline TColumnTable benchTable()
{
    TColumnTable t;
    t.Left = 4;
    const struct {
        const char* name;
        const char* heading;
        double edge;
        const char* field;
        TCellKind kind;
        const char* channel;
    } cols[] = {{"lId", "商品编号", 80, "Material_ID", TCellKind::Text, ""},
                {"lName", "商品名称", 230, "Material_Name", TCellKind::Text, ""},
                {"lPattern", "规格", 320, "Material_Pattern", TCellKind::Text, ""},
                {"lUnit", "单位", 360, "MaterialUnit_Name", TCellKind::Text, ""},
                {"lAddr", "产地", 480, "Create_Addr", TCellKind::Text, ""},
                {"lNum", "数量", 540, "Out_Num", TCellKind::Quantity, "num"},
                {"lPrice", "单价", 610, "Unit_Price", TCellKind::Amount, ""},
                {"lAmt", "金额", 700, "Out_Amt", TCellKind::Amount, "amt"}};
    for (const auto& c : cols) {
        TTableColumn col;
        col.Name = QString::fromLatin1(c.name);
        col.Heading = QString::fromUtf8(c.heading);
        col.Edge = c.edge;
        col.Field = QString::fromLatin1(c.field);
        col.Kind = c.kind;
        col.Channel = QString::fromLatin1(c.channel);
        col.Align = c.kind == TCellKind::Text ? Qt::AlignLeft : Qt::AlignRight;
        t.Columns << col;
    }
    return t;
}

// Prepared and written through the engine; the pages are returned for the preview.
inline double preparedAt = 0;  // seconds into the last engine run when the pages were prepared

inline double engineRun(const TDataRows& rows, const QString& file, TPreparedPages* pages, bool rules = true)
{
    const double t0 = cpuNow();
    TColumnTable table = benchTable();
    table.Rules = rules;
    TReport report(benchLayout());
    table.declare(report.Def, QStringLiteral("ColumnHeaderBand1"), QStringLiteral("DetailBand1"));
    table.feed(report, rows, kRowsPerPage);
    table.subtotal(report, QStringLiteral("lPageNum"), QStringLiteral("num"), false);
    table.subtotal(report, QStringLiteral("lPageAmt"), QStringLiteral("amt"), true);
    table.pageNumber(report, QStringLiteral("lPageNo"), 2);
    report.Prepare();
    preparedAt = cpuNow() - t0;
    QString error;
    writePdf(report.Pages(), file, error);
    if (pages)
        *pages = report.Pages();
    return cpuNow() - t0;
}

} // namespace printbench
