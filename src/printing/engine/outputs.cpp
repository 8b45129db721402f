/*
 * Sends prepared pages, whose measures are in millimetres, to PDF, PNG, a printer, a page file or
 * text formats. The graphic outputs paint each page at a dots-per-millimetre factor taken from the
 * target's resolution; printing also shifts or shrinks the pages to fit the area the printer can
 * reach. The text, HTML and workbook outputs share textGrid, which rebuilds rows and columns from
 * the positions of the drawn texts. Failures come back as false with a message in error.
 */
#include "printing/engine/outputs.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <map>

#include "shared/tools/xlsxbook.h"

namespace printing {

namespace {

QPageSize pageSizeOf(const TPreparedPages& pages)
{
    // The default fuzzy match could replace a custom size with a nearby standard one; the exact
    // match keeps the pages' own measures.
    return QPageSize(pages.PageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Brings a page range, counted from 1, within the document: a to of 0 or beyond the end means the
// last page, and a from below 1 means the first. No pages or a from past to is an error, so
// callers may index Pages[p - 1] afterwards.
bool pageRange(const TPreparedPages& pages, int& from, int& to, QString& error)
{
    if (to <= 0 || to > pages.count())
        to = pages.count();
    from = std::max(from, 1);
    if (pages.count() == 0 || from > to) {
        error = QStringLiteral("没有可输出的页");
        return false;
    }
    return true;
}

bool writeTextFile(const QString& file, const QString& text, QString& error)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    // The result of the write needs no test here, because QSaveFile remembers a write error and
    // commit then fails. The target file is replaced only by a successful commit.
    f.write(text.toUtf8());
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

// A text the text outputs take: a drawn text item's or a word art's caption.
bool isText(const TDrawOp& op)
{
    return (op.Kind == DrawKind::Text || op.Kind == DrawKind::WordArt) && op.Drawn && !op.Text.isEmpty();
}

// Rows of a page: texts whose tops lie within a millimetre share a line.
constexpr double kLineToleranceMm = 1.0;
// Lefts up to this far from a column's first left belong to the same column.
constexpr double kColumnToleranceMm = 2.0;

} // namespace

bool writePdf(const TPreparedPages& pages, const QString& file, QString& error, int from, int to)
{
    if (!pageRange(pages, from, to, error))
        return false;
    QPdfWriter pdf(file);
    pdf.setResolution(600);
    // Portrait leaves width and height as the page size gives them, so a wide page stays wide. The
    // zero margins put the origin at the corner of the paper.
    pdf.setPageLayout(QPageLayout(pageSizeOf(pages), QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(pages.Title);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = QStringLiteral("无法写入文件：") + file;
        return false;
    }
    TPagePainter pagePainter(painter, pdf.resolution() / 25.4);
    for (int p = from; p <= to; ++p) {
        // Beginning the painter already opens the first page, so a new one is needed only between
        // pages.
        if (p > from)
            pdf.newPage();
        pagePainter.paint(pages.Pages[p - 1]);
    }
    if (!painter.end()) {
        error = QStringLiteral("无法写入文件：") + file;
        return false;
    }
    return true;
}

bool writePng(const TPreparedPages& pages, int page, const QString& file, QString& error, int dpi)
{
    if (page < 1 || page > pages.count()) {
        error = QStringLiteral("没有可输出的页");
        return false;
    }
    // At 96 dpi this is 3.78 dots a millimetre, so a page 210 mm wide becomes 794 pixels.
    const double dotsPerMm = dpi / 25.4;
    QImage img(qRound(pages.PageMm.width() * dotsPerMm), qRound(pages.PageMm.height() * dotsPerMm),
               QImage::Format_RGB32);
    // Stores the resolution in the image, so that the file keeps the physical size of the page.
    img.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    img.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new QImage has undefined content, so the paper must be painted first.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPage(painter, pages.Pages[page - 1], dotsPerMm);
    }
    if (!img.save(file, "PNG")) {
        error = QStringLiteral("无法写入文件：") + file;
        return false;
    }
    return true;
}

void fitPrinterToPages(const TPreparedPages& pages, QPrinter& printer)
{
    // Puts the origin at the corner of the paper instead of the printable area, which the page
    // positions and the offsets of placeOnPaper rely on.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSizeOf(pages), QPageLayout::Portrait, QMarginsF()));
}

// Finds the smallest rectangle, in millimetres, around what the pages of the range draw. Items not
// drawn and empty texts do not count, and a range without ink gives a null rectangle. One
// rectangle covers all the pages, so they can share a single placement.
QRectF inkRect(const TPreparedPages& pages, int from, int to)
{
    if (to <= 0 || to > pages.count())
        to = pages.count();
    // United by hand: a line's box has no width or no height, which QRectF::united passes over.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int p = std::max(from, 1); p <= to; ++p)
        for (const TDrawOp& op : pages.Pages[p - 1].Ops) {
            if (!op.Drawn || ((op.Kind == DrawKind::Text || op.Kind == DrawKind::WordArt) && op.Text.isEmpty()))
                continue;
            QRectF box = op.Box.normalized();
            // A stroke is centred on its outline, so half the pen's width lies outside the box.
            if (op.Kind != DrawKind::Text && op.Kind != DrawKind::Image && op.Kind != DrawKind::WordArt && op.PenMm > 0)
                box.adjust(-op.PenMm / 2, -op.PenMm / 2, op.PenMm / 2, op.PenMm / 2);
            left = any ? std::min(left, box.left()) : box.left();
            top = any ? std::min(top, box.top()) : box.top();
            right = any ? std::max(right, box.right()) : box.right();
            bottom = any ? std::max(bottom, box.bottom()) : box.bottom();
            any = true;
        }
    if (!any)
        return QRectF();
    // What lies beyond the page does not print on it either.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).intersected(QRectF(QPointF(0, 0), pages.PageMm));
}

// Returns the scale and offset that bring the ink into the printable area, or the untouched
// default when there is no ink or it already fits. The scale never exceeds 1 and is the same in
// both directions, which keeps the proportions.
TPaperPlacement placeOnPaper(const TPreparedPages& pages, const QPageLayout& paper, int from, int to)
{
    TPaperPlacement place;
    const QRectF ink = inkRect(pages, from, to);
    if (ink.isNull())
        return place;
    QPageLayout mm = paper;
    // The margins are read next, and they must be in millimetres like the ink.
    mm.setUnits(QPageLayout::Millimeter);
    const QMarginsF hardware = mm.minimumMargins();
    const QRectF printable = mm.fullRect(QPageLayout::Millimeter)
                                 .adjusted(hardware.left(), hardware.top(), -hardware.right(), -hardware.bottom());
    // Absorbs rounding from unit conversion, so that ink lying exactly on the border does not move
    // the page.
    constexpr double kSlackMm = 0.01;
    if (printable.adjusted(-kSlackMm, -kSlackMm, kSlackMm, kSlackMm).contains(ink))
        return place;
    double scale = 1;
    if (ink.width() > printable.width())
        scale = std::min(scale, printable.width() / ink.width());
    if (ink.height() > printable.height())
        scale = std::min(scale, printable.height() / ink.height());
    // Moved as little as puts the ink inside.
    auto shift = [scale](double inkFrom, double inkTo, double from, double to) {
        // Ink from 2 to 100 in a printable span of 4 to 206 moves by 2; ink from 10 to 208 moves
        // by -2. Ink from 0 to 210 is scaled by 202 / 210 and then moves by 4. The outer max gives
        // the left or top border precedence.
        return std::max(from - scale * inkFrom, std::min(0.0, to - scale * inkTo));
    };
    place.Scale = scale;
    place.OffsetMm = QPointF(shift(ink.left(), ink.right(), printable.left(), printable.right()),
                             shift(ink.top(), ink.bottom(), printable.top(), printable.bottom()));
    return place;
}

bool printPages(const TPreparedPages& pages, QPrinter& printer, int from, int to, QString& error)
{
    if (!pageRange(pages, from, to, error))
        return false;
    // Must come before the page layout is read below, since the printer may settle on a paper or
    // margins other than those asked for.
    fitPrinterToPages(pages, printer);
    // The paper the printer took and the margins its hardware needs decide where the pages go.
    const TPaperPlacement place = placeOnPaper(pages, printer.pageLayout(), from, to);
    // A printer that makes copies itself gets the range once; otherwise the loop below repeats the
    // whole range, so the copies come out collated.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
                    ? QStringLiteral("无法写入文件：") + printer.outputFileName()
                    : QStringLiteral("请先设置默认打印机");
        return false;
    }
    const double dotsPerMm = printer.resolution() / 25.4;
    QTransform placing;
    if (!place.isIdentity()) {
        // QTransform applies the later call to the points first: they are scaled, then moved, so
        // the offset is in unscaled paper millimetres, as placeOnPaper computes it.
        placing.translate(place.OffsetMm.x() * dotsPerMm, place.OffsetMm.y() * dotsPerMm);
        placing.scale(place.Scale, place.Scale);
    }
    TPagePainter pagePainter(painter, dotsPerMm);
    bool first = true;
    for (int c = 0; c < copies; ++c)
        for (int p = from; p <= to; ++p) {
            if (!first)
                printer.newPage();
            first = false;
            // Set again for each page, so that the placement holds whatever transform the painter
            // was left with.
            painter.setWorldTransform(placing);
            pagePainter.paint(pages.Pages[p - 1]);
        }
    painter.end();
    return true;
}

bool savePageFile(const TPreparedPages& pages, const QString& file, QString& error)
{
    QSaveFile f(file);
    // The order matters: commit is reached only when the pages were written in full, and without
    // it QSaveFile leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || !pages.save(f) || !f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

bool loadPageFile(TPreparedPages& pages, const QString& file, QString& error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    return pages.load(f, error);
}

// Rebuilds a table from the positions of the texts: lefts are grouped into columns over all pages,
// then each page's texts are grouped into lines by their tops. Every line has one cell per column,
// empty where no text falls.
QList<QStringList> textGrid(const TPreparedPages& pages)
{
    struct Placed {
        double top, left;
        QString text;
    };
    // Column edges over every page, so that a column keeps its place on each.
    QList<double> lefts;
    for (const TPreparedPage& p : pages.Pages)
        for (const TDrawOp& op : p.Ops)
            if (isText(op))
                lefts << op.Box.left();
    std::sort(lefts.begin(), lefts.end());
    QList<double> columns;
    // The distance is measured from the column's first left, not from the previous text. Lefts of
    // 10, 11.5 and 15 give the columns 10 and 15.
    for (double l : lefts)
        if (columns.isEmpty() || l - columns.last() > kColumnToleranceMm)
            columns << l;
    auto columnOf = [&](double left) {
        int c = 0;
        // Takes the last column that starts no more than the tolerance to the right of the text;
        // with columns 10 and 15, a left of 11.5 goes to the first.
        for (int i = 0; i < columns.size(); ++i)
            if (left >= columns[i] - kColumnToleranceMm)
                c = i;
        return c;
    };
    QList<QStringList> grid;
    for (const TPreparedPage& p : pages.Pages) {
        QList<Placed> placed;
        for (const TDrawOp& op : p.Ops)
            if (isText(op))
                placed.append({op.Box.top(), op.Box.left(), op.Text});
        // The stable sort keeps texts of equal top in drawing order, which decides how texts
        // sharing a cell are joined.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });
        // Starts far above any page, so the first text of each page opens a new line and pages
        // never share one.
        double lineTop = -1e9;
        for (const Placed& t : placed) {
            if (t.top - lineTop > kLineToleranceMm) {
                grid.append(QStringList(columns.size()));
                lineTop = t.top;
            }
            QString& cell = grid.last()[columnOf(t.left)];
            cell = cell.isEmpty() ? t.text : cell + QLatin1Char(' ') + t.text;
        }
    }
    return grid;
}

bool writeTxt(const TPreparedPages& pages, const QString& file, QString& error)
{
    QString out;
    for (const QStringList& line : textGrid(pages)) {
        QStringList cells = line;
        // Empty cells are dropped, so tabs separate the texts present but do not mark columns:
        // "A", empty, "B" becomes A, one tab, B.
        cells.removeAll(QString());
        out += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return writeTextFile(file, out, error);
}

bool writeHtml(const TPreparedPages& pages, const QString& file, QString& error)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                  pages.Title.toHtmlEscaped() + QStringLiteral("</title></head><body>\n<table>\n");
    for (const QStringList& line : textGrid(pages)) {
        out += QStringLiteral("<tr>");
        // Empty cells are written too, because a row without them would shift its later texts to
        // the left.
        for (const QString& cell : line)
            out += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body></html>\n");
    return writeTextFile(file, out, error);
}

bool writeXlsx(const TPreparedPages& pages, const QString& file, QString& error)
{
    XlsxBook book(file, true);
    const QList<QStringList> grid = textGrid(pages);
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 0; c < grid[r].size(); ++c)
            if (!grid[r][c].isEmpty())
                book.text(r + 1, c + 1, grid[r][c]);
    return book.save(error);
}

} // namespace printing
