#pragma once
// Outputs of prepared pages: PDF, pictures, a printer, and the texts by line and column as plain
// text, a web page or a workbook. Each replays the display list; none renders the report again.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "printing/engine/preparedpages.h"

class QPageLayout;
class QPrinter;

namespace printing {

// Pages from..to (1-based; to 0: the last). False with the reason.
bool writePdf(const TPreparedPages& pages, const QString& file, QString& error, int from = 1, int to = 0);
bool writePng(const TPreparedPages& pages, int page, const QString& file, QString& error, int dpi = 96);
// Prints the range on the printer, its copy count included (done here when the printer cannot).
bool printPages(const TPreparedPages& pages, QPrinter& printer, int from, int to, QString& error);
// Sets the printer's paper to the pages' size.
void fitPrinterToPages(const TPreparedPages& pages, QPrinter& printer);

// Where the pages go on a printer's paper: a page point p (mm) prints at p * Scale + OffsetMm from
// the paper's top-left corner.
struct TPaperPlacement {
    double Scale = 1;
    QPointF OffsetMm;
    bool isIdentity() const { return Scale == 1 && OffsetMm.isNull(); }
};
// The placement that keeps everything pages from..to draw inside the printable area of the paper
// (the paper less the printer's minimum margins): as they stand when it fits, else moved and, if
// need be, scaled down. A printer may keep a paper other than the pages' size, and its hardware
// margins cut what lies beyond them.
TPaperPlacement placeOnPaper(const TPreparedPages& pages, const QPageLayout& paper, int from = 1, int to = 0);
// What pages from..to draw on the page (mm), lines with their pen; null when nothing.
QRectF inkRect(const TPreparedPages& pages, int from = 1, int to = 0);
bool savePageFile(const TPreparedPages& pages, const QString& file, QString& error);
bool loadPageFile(TPreparedPages& pages, const QString& file, QString& error);

// The texts of the pages in rows (one per printed line, top to bottom across the pages) and
// columns (one per distinct left edge).
QList<QStringList> textGrid(const TPreparedPages& pages);
// Plain text: a line's texts left to right, tab-separated.
bool writeTxt(const TPreparedPages& pages, const QString& file, QString& error);
bool writeHtml(const TPreparedPages& pages, const QString& file, QString& error);
bool writeXlsx(const TPreparedPages& pages, const QString& file, QString& error);

} // namespace printing
