// A custom-format template of 9 data fields (page header, column headings, detail, page number)
// printed over 5,000 rows: the file read and checked, the pages prepared and the first page of the
// designer's preview shown. Goal under 1 s; medians of five runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/formregistry.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "printing/designer/tsmreport.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kRows = 5000;
constexpr int kFields = 9;
constexpr int kRuns = 5;

// Builds the data once for all runs. Fields 0, 3 and 6 hold text made distinct by the row number,
// the other six hold doubles: row 2, field 1 gives 2 * 1.5 + 1 = 4.0.
printing::TDataRows benchRows()
{
    printing::TDataRows rows;
    for (int f = 0; f < kFields; ++f)
        rows.Fields << QStringLiteral("字段%1").arg(f + 1);
    for (int r = 0; r < kRows; ++r) {
        QVariantList row;
        for (int f = 0; f < kFields; ++f)
            row << (f % 3 == 0 ? QVariant(QStringLiteral("阿莫西林胶囊%1").arg(r)) : QVariant(r * 1.5 + f));
        rows.Rows << row;
    }
    return rows;
}

// Lays out one column per entry of `fields`, so the template's field names match those in the data
// rows as long as both come from the same list.
printing::TReportDef benchLayout(const QStringList& fields)
{
    using namespace printing;
    TReportDef def;
    def.Name = QStringLiteral("QRSMReport");
    def.Title = QStringLiteral("出库单");
    def.Page.Landscape = true;
    TReportBand& head = def.addBand(BandKind::PageHeader, QStringLiteral("QRBand1"), 80);
    TReportItem title = makeItem(ItemKind::Label, QStringLiteral("QRLabel1"), 400, 10, 200, 30);
    title.Text = QStringLiteral("出库单");
    head.Items << title;
    TReportBand& cols = def.addBand(BandKind::ColumnHeader, QStringLiteral("QRBand2"), 25);
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("QRBand3"), 22);
    double x = 10;
    // Columns step by 110 and are 100 wide, leaving a gap of 10. With nine fields the last starts
    // at 10 + 8 * 110 = 890 and ends at 990.
    for (int f = 0; f < fields.size(); ++f, x += 110) {
        // Numbering starts at 2 because QRLabel1 is the title, so nine captions run from QRLabel2
        // to QRLabel10.
        TReportItem caption = makeItem(ItemKind::Label, QStringLiteral("QRLabel%1").arg(f + 2), x, 4, 100, 17);
        caption.Text = QLatin1Char(' ') + fields[f] + QLatin1Char(' ');
        cols.Items << caption;
        TReportItem data = makeItem(ItemKind::DBText, QStringLiteral("QRDBText%1").arg(f + 1), x, 3, 100, 17);
        data.Field = fields[f];
        data.Text = fields[f];
        detail.Items << data;
    }
    TReportBand& foot = def.addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 30);
    TReportItem page = makeItem(ItemKind::SysData, QStringLiteral("QRSysData1"), 900, 5, 60, 17);
    page.SysData = SysDataKind::PageNumber;
    foot.Items << page;
    return def;
}

// Takes a copy, so the caller's run order survives the sort. `v` must not be empty; with five runs
// index 5 / 2 = 2 is the middle value, while an even count would give the upper of the two middle
// ones.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Must come before QApplication is constructed, which is when the platform plugin is chosen. A
    // value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScratchServices services;
    ScriptedMessages msgs;
    QTemporaryDir dir;
    const printing::TDataRows rows = benchRows();
    const QString file = dir.filePath(QStringLiteral("出库单.er"));
    printing::TSMReport report;
    if (!report.TemplateSave(benchLayout(rows.Fields), file)) {
        std::printf("template not written\n");
        return 1;
    }

    // The preview shown and its first page drawn, then closed.
    QElapsedTimer clock;
    double shownAt = -1;
    int pages = 0;
    // Runs in place of the modal loop, inside TemplatePrint, and captures the locals by reference.
    // Widgets of other types are ignored and leave shownAt at -1.
    FormRegistry::setModalRunner([&](QWidget* w) {
        if (auto* p = qobject_cast<printing::TQRSMPreRpt_F*>(w)) {
            p->show();
            // Renders the widget at once instead of waiting for a paint event, so the drawing
            // falls within the time read next. Counting pages and closing come after it.
            p->grab();
            shownAt = clock.nsecsElapsed() / 1e9;
            pages = p->Pages().count();
            p->close();
        }
        return 0;
    });
    std::printf("\n=== custom-format template: %d fields over %d rows ===\n", kFields, kRows);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        // Reset so that a run without a preview can't pass with the previous run's time.
        shownAt = -1;
        clock.start();
        report.TemplatePrint(rows, file);
        if (shownAt < 0 || !msgs.shown.isEmpty()) {
            std::printf("no preview shown\n");
            return 1;
        }
        times.push_back(shownAt);
        std::printf("run %d: %.3f s (%d pages)\n", run + 1, shownAt, pages);
    }
    // The goal is only printed: a slower median still exits with 0.
    std::printf("load, prepare and first preview page: median %.3f s (goal under 1 s)\n", median(times));
    return 0;
}
