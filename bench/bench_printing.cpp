// A declared 8-column table on 220 x 140 mm paper, 17 rows a page with page sums: 500 lines
// prepared and written to PDF, beside the same texts drawn straight onto QPdfWriter in the same
// process. Prints the first run (fonts loading), the medians of the warm runs, their ratio and the
// time QPrintPreviewWidget takes the pages, all in CPU seconds of the process's thread (goal: at most 1.5 x the direct drawing, under 0.4 s).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <malloc.h>

#include "core/heapsetting.h"
#include <cstdio>
#include <vector>

#include "printbench.h"
#include "printing/engine/outputs.h"
#include "support/scratchservices.h"

namespace {

using namespace printing;
using namespace printbench;

// The same texts drawn straight onto QPdfWriter, positions computed inline; with `rules` also the
// table's rule lines, one segment per cell as a hand-written printout draws them.
double directRun(const TDataRows& rows, const QString& file, bool rules = false)
{
    const double t0 = cpuNow();
    QPdfWriter pdf(file);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(220, 140), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    const double dpm = 600 / 25.4;
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(qRound(9 * 25.4 / 72 * dpm));
    p.setFont(font);
    QPen rulePen(Qt::black);
    rulePen.setWidthF(0.26 * dpm);
    const double edges[] = {4, 80, 230, 320, 360, 480, 540, 610, 700};
    const int pages = (rows.count() + kRowsPerPage - 1) / kRowsPerPage;
    for (int page = 0; page < pages; ++page) {
        if (page)
            pdf.newPage();
        double y = 5 + 80 / 3.77;
        for (int r = page * kRowsPerPage; r < std::min(rows.count(), (page + 1) * kRowsPerPage); ++r) {
            for (int c = 0; c < 8; ++c) {
                const QRectF box((5 + (edges[c] + 2) / 3.77) * dpm, y * dpm, (edges[c + 1] - edges[c] - 4) / 3.77 * dpm,
                                 18 / 3.77 * dpm);
                p.drawText(box, Qt::AlignVCenter | (c >= 5 ? Qt::AlignRight : Qt::AlignLeft),
                           rows.Rows[r][c].toString());
            }
            if (rules) {
                const QPen textPen = p.pen();
                p.setPen(rulePen);
                const double bottom = (y + 20 / 3.77) * dpm;
                for (double e : edges)
                    p.drawLine(QPointF((5 + e / 3.77) * dpm, y * dpm), QPointF((5 + e / 3.77) * dpm, bottom));
                p.drawLine(QPointF((5 + edges[0] / 3.77) * dpm, bottom), QPointF((5 + edges[8] / 3.77) * dpm, bottom));
                p.setPen(textPen);
            }
            y += 20 / 3.77;
        }
    }
    p.end();
    return cpuNow() - t0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pinToOneCore();
    // The heap as the program keeps it (app/main.cpp); glibc's defaults are timed at the end.
    core::KeepHeapMapped();
    QApplication app(argc, argv);
    ScratchServices services;
    QTemporaryDir dir;
    const TDataRows rows = benchRows();
    TPreparedPages pages;
    const double firstEngine = engineRun(rows, dir.filePath("engine0.pdf"), &pages);
    const double firstDirect = directRun(rows, dir.filePath("direct0.pdf"));
    std::vector<double> engine, direct, prepare, textsOnly, prepareTexts, directRules;
    for (int i = 0; i < kRuns; ++i) {
        engine.push_back(engineRun(rows, dir.filePath("engine.pdf"), nullptr));
        prepare.push_back(preparedAt);
        textsOnly.push_back(engineRun(rows, dir.filePath("texts.pdf"), nullptr, false));
        prepareTexts.push_back(preparedAt);
        direct.push_back(directRun(rows, dir.filePath("direct.pdf")));
        directRules.push_back(directRun(rows, dir.filePath("directrules.pdf"), true));
    }
    const double t0 = cpuNow();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    fitPrinterToPages(pages, printer);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* pr) {
        QPainter painter(pr);
        for (int i = 0; i < pages.count(); ++i) {
            if (i)
                pr->newPage();
            paintPage(painter, pages.Pages[i], pr->resolution() / 25.4);
        }
    });
    preview.updatePreview();
    const double previewSecs = cpuNow() - t0;
    const double e = median(engine), d = median(direct);
    std::printf("%d lines, %d pages, 8 columns, %d rows a page\n", kLines, pages.count(), kRowsPerPage);
    std::printf("first run: engine %.3f s, direct %.3f s\n", firstEngine, firstDirect);
    std::printf("warm medians of %d: engine (prepare + PDF) %.3f s, direct QPdfWriter %.3f s, ratio %.2f\n", kRuns, e,
                d, e / d);
    std::printf("engine without the table rules (texts only, as drawn directly) %.3f s, ratio %.2f\n",
                median(textsOnly), median(textsOnly) / d);
    std::printf("direct QPdfWriter with the same rule lines %.3f s; engine against it, ratio %.2f\n",
                median(directRules), e / median(directRules));
    std::printf("of the engine's time, preparing the pages: %.3f s (texts only: %.3f s)\n", median(prepare),
                median(prepareTexts));
    std::printf("preview widget took the %d pages in %.3f s (%d pages shown)\n", pages.count(), previewSecs,
                preview.pageCount());
    // With glibc's defaults both runs spend much of their time growing and trimming the heap for
    // QPdfEngine's page buffers: shown for comparison.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    mallopt(M_TOP_PAD, 128 << 10);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    std::vector<double> defEngine, defDirect;
    for (int i = 0; i < kRuns; ++i) {
        defEngine.push_back(engineRun(rows, dir.filePath("engine.pdf"), nullptr));
        defDirect.push_back(directRun(rows, dir.filePath("direct.pdf")));
    }
    std::printf("with glibc's default heap settings: engine %.3f s, direct %.3f s, ratio %.2f\n", median(defEngine),
                median(defDirect), median(defEngine) / median(defDirect));
    return 0;
}
