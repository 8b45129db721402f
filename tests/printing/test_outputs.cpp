// Outputs of prepared pages: PDF at exact custom sizes with its texts, PNG pictures, a printer
// with page range and copies, the page file, and the texts by line and column as TXT, HTML, .xlsx.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "printing/engine/outputs.h"
#include "printing_fixture.h"
#include "shared/xlsx_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page sizes in mm and the page count, as pdfinfo reads the file.
struct PdfInfo {
    int pages = 0;
    QSizeF sizeMm;
};
PdfInfo pdfInfo(const QString& file)
{
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"), {file});
    static const QRegularExpression pagesRe(QStringLiteral(R"(Pages:\s+(\d+))"));
    static const QRegularExpression sizeRe(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    info.pages = pagesRe.match(out).captured(1).toInt();
    const QRegularExpressionMatch m = sizeRe.match(out);
    info.sizeMm = QSizeF(m.captured(1).toDouble() / 72 * 25.4, m.captured(2).toDouble() / 72 * 25.4);
    return info;
}

struct Outputs : ::testing::Test {
    ScratchServices services;
    PdfTestFont font;
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    TPreparedPages twelveRows()
    {
        StockInDocument doc(12);
        doc.report.Prepare();
        return doc.report.Pages();
    }
};

TEST_F(Outputs, PdfAtExactCustomSizesWithItsTexts)
{
    const TPreparedPages pages = twelveRows();
    QString error;
    ASSERT_TRUE(writePdf(pages, path("doc.pdf"), error)) << error;
    PdfInfo info = pdfInfo(path("doc.pdf"));
    EXPECT_EQ(info.pages, 3);
    EXPECT_NEAR(info.sizeMm.width(), 220, 0.2);
    EXPECT_NEAR(info.sizeMm.height(), 140, 0.2);
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                                          QStringLiteral("3"), path("doc.pdf"), QStringLiteral("-")});
    for (const QString& expected : {QStringLiteral("商品12"), QStringLiteral("规格B240312"), QStringLiteral("入库清单"),
                                    QStringLiteral("合 计：壹佰玖拾伍元整"), QStringLiteral("57.50")})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text;
    // pdftotext drops the blanks between ideographs and digits.
    EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("第3页/共3页"))) << text;

    // Continuous paper at the longest page.
    StockInDocument doc(12);
    doc.report.Def.Page.LengthMm = 2311;
    doc.report.Prepare();
    ASSERT_TRUE(writePdf(doc.report.Pages(), path("long.pdf"), error)) << error;
    info = pdfInfo(path("long.pdf"));
    EXPECT_NEAR(info.sizeMm.height(), 2311, 0.2);
    EXPECT_NEAR(info.sizeMm.width(), 220, 0.2);
}

TEST_F(Outputs, PngAt96Dpi)
{
    const TPreparedPages pages = twelveRows();
    QString error;
    ASSERT_TRUE(writePng(pages, 2, path("p2.png"), error)) << error;
    const QImage img(path("p2.png"));
    EXPECT_EQ(img.size(), QSize(qRound(220 / 25.4 * 96), qRound(140 / 25.4 * 96)));
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    EXPECT_FALSE(writePng(pages, 4, path("p4.png"), error));
}

// Rules drawn as cell segments join into one line per edge: the picture is the one the whole
// lines give, a gap between segments stays a gap, and a page with a filled box keeps its order.
TEST_F(Outputs, RuleSegmentsDrawAsTheWholeLines)
{
    auto line = [](double x1, double y1, double x2, double y2) {
        TDrawOp op;
        op.Kind = DrawKind::Line;
        op.Box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        op.PenMm = 0.5;
        return op;
    };
    auto picture = [](const TPreparedPage& page) {
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        paintPage(painter, page, 4);
        return img;
    };
    TPreparedPage segments, whole;
    for (int row = 0; row < 5; ++row) {
        segments.Ops << line(10, 10 + row * 6, 10, 16 + row * 6) << line(10, 16 + row * 6, 40, 16 + row * 6);
        whole.Ops << line(10, 16 + row * 6, 40, 16 + row * 6);
    }
    whole.Ops << line(10, 10, 10, 40);
    EXPECT_EQ(picture(segments), picture(whole));

    TPreparedPage gap;
    gap.Ops << line(20, 5, 20, 10) << line(20, 15, 20, 20);
    EXPECT_EQ(qGray(picture(gap).pixel(80, 50)), 255);  // x 20 mm, y 12.5 mm: between the two

    TPreparedPage filled = segments;
    TDrawOp box;
    box.Kind = DrawKind::Rect;
    box.Box = QRectF(5, 5, 10, 10);
    box.Fill = Qt::red;
    box.PenMm = 0;
    filled.Ops << box;  // listed after the rules: covers the rule's top
    EXPECT_EQ(picture(filled).pixel(40, 48), QColor(Qt::red).rgb());
}

// A prepared table page's lines (and a few more: another colour, a wider pen, two lines closer
// than a pen's width) paint as the same picture as each line drawn by itself.
TEST_F(Outputs, PageLinesPaintAsEachLineByItself)
{
    const TPreparedPages pages = twelveRows();
    TPreparedPage lines;
    for (const TDrawOp& op : pages.Pages.first().Ops)
        if (op.Kind == DrawKind::Line)
            lines.Ops << op;
    ASSERT_GT(lines.Ops.size(), 40);
    auto line = [](double x1, double y1, double x2, double y2, QColor color, double penMm) {
        TDrawOp op;
        op.Kind = DrawKind::Line;
        op.Box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        op.Color = color;
        op.PenMm = penMm;
        return op;
    };
    lines.Ops << line(10, 130, 100, 130, Qt::red, 0.26) << line(120, 130, 200, 130, Qt::black, 0.8)
              << line(10, 134, 100, 134, Qt::black, 0.5) << line(10, 134.3, 100, 134.3, Qt::black, 0.5)
              << line(205, 100, 205, 120, Qt::blue, 0.26) << line(205, 110, 205, 125, Qt::blue, 0.26);
    constexpr double dotsPerMm = 4;
    auto blank = [&]() {
        QImage img(qRound(pages.PageMm.width() * dotsPerMm), qRound(pages.PageMm.height() * dotsPerMm), QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    };
    QImage painted = blank(), oneByOne = blank();
    {
        QPainter painter(&painted);
        paintPage(painter, lines, dotsPerMm);
    }
    {
        QPainter painter(&oneByOne);
        for (const TDrawOp& op : lines.Ops) {
            QPen pen(op.Color);
            pen.setWidthF(op.PenMm * dotsPerMm);
            painter.setPen(pen);
            painter.drawLine(QLineF(op.Box.topLeft() * dotsPerMm, op.Box.bottomRight() * dotsPerMm));
        }
    }
    EXPECT_TRUE(painted == oneByOne);
}

// A page of texts in one font, each with its alignment flags, box in mm and style bits.
struct TextCase {
    const char* text;
    int flags;
    QRectF box;  // mm
    quint8 style;
};
TPreparedPages textPages(std::initializer_list<TextCase> cases, int pageCount)
{
    TPreparedPages pages;
    pages.PageMm = QSizeF(220, 140);
    TPreparedPage page;
    for (const TextCase& c : cases) {
        TDrawOp op;
        op.Text = QString::fromUtf8(c.text);
        op.Font = QStringLiteral("WenQuanYi Zen Hei");
        op.Size = 9;
        op.Style = c.style;
        op.Flags = quint32(c.flags);
        op.Box = c.box;
        page.Ops << op;
    }
    for (int p = 0; p < pageCount; ++p)
        pages.Pages << page;
    return pages;
}

QFont pdfFont(const TDrawOp& op, double dotsPerMm)
{
    QFont font(op.Font);
    font.setPixelSize(qRound(op.Size * 25.4 / 72.0 * dotsPerMm));
    font.setBold(op.Style & 1);
    font.setItalic(op.Style & 2);
    font.setUnderline(op.Style & 4);
    return font;
}

// The same texts drawn by drawText onto a PDF writer set up as ours (a text wider than its box as
// far as its last whole character, ShownText).
void drawTextPdf(const TPreparedPages& pages, const QString& file)
{
    QPdfWriter pdf(file);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(pages.PageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&pdf);
    const double dotsPerMm = 600 / 25.4;
    QPen pen(Qt::black);
    pen.setWidthF(0.26 * dotsPerMm);
    for (qsizetype p = 0; p < pages.Pages.size(); ++p) {
        if (p)
            pdf.newPage();
        for (const TDrawOp& op : pages.Pages[p].Ops) {
            painter.setFont(pdfFont(op, dotsPerMm));
            painter.setPen(pen);
            const QRectF& b = op.Box;
            painter.drawText(QRectF(b.x() * dotsPerMm, b.y() * dotsPerMm, b.width() * dotsPerMm, b.height() * dotsPerMm),
                             int(op.Flags), ShownText(op));
        }
    }
}

// The file's bytes but its creation time.
QByteArray pdfBody(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf("/CreationDate");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf(')', at) + 1 - at);
    return bytes;
}

// Texts are written into a PDF exactly as drawText writes them, whatever their alignment, with
// a box too small, wrapped, on two lines, decorated, and again on the next page.
TEST_F(Outputs, PdfTextsAsDrawTextWritesThem)
{
    const TPreparedPages pages = textPages(
        {
            {"商品编号", Qt::AlignLeft | Qt::AlignVCenter, {10, 10, 30, 5}, 0},
            {"12,345.50", Qt::AlignRight | Qt::AlignVCenter, {45, 10, 25, 5}, 0},
            {"合 计：壹佰玖拾伍元整", Qt::AlignHCenter | Qt::AlignVCenter, {75, 10, 70, 5}, 0},
            {"SP000123阿莫西林胶囊", Qt::AlignLeft | Qt::AlignTop, {10, 20, 60, 8}, 0},
            {"0.25克×24粒", Qt::AlignRight | Qt::AlignBottom, {75, 20, 40, 8}, 1},
            {"第 3 页 / 共 9 页", Qt::AlignHCenter | Qt::AlignBottom, {120, 20, 40, 8}, 2},
            {"广州白云山制药股份有限公司", Qt::AlignLeft | Qt::AlignVCenter, {10, 35, 20, 5}, 0},  // wider than its box
            {"盒", Qt::AlignHCenter | Qt::AlignVCenter, {35, 35, 10, 1.5}, 0},                   // taller than its box
            {"备注很长的一段文字，要在框里换行才能放下", Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, {50, 35, 25, 12}, 0},
            {"两行\n文字", Qt::AlignLeft | Qt::AlignVCenter, {80, 35, 30, 10}, 0},
            {"下划线", Qt::AlignLeft | Qt::AlignVCenter, {115, 35, 30, 5}, 4},
            {"trailing  ", Qt::AlignRight | Qt::AlignVCenter, {150, 35, 30, 5}, 0},
            {"&Amp 字", Qt::AlignRight | Qt::AlignVCenter, {150, 45, 30, 5}, 0},
            {"Ω≈√ ✓ 𝄞 é 药", Qt::AlignLeft | Qt::AlignVCenter, {10, 55, 60, 5}, 0},  // glyphs from other fonts
            {"שלום 123", Qt::AlignLeft | Qt::AlignVCenter, {75, 55, 40, 5}, 0},       // right to left
        },
        2);
    QString error;
    ASSERT_TRUE(writePdf(pages, path("laid.pdf"), error)) << error;
    drawTextPdf(pages, path("drawn.pdf"));
    const QByteArray laid = pdfBody(path("laid.pdf")), drawn = pdfBody(path("drawn.pdf"));
    EXPECT_GT(laid.size(), 2000);
    EXPECT_TRUE(laid == drawn) << laid.size() << " / " << drawn.size();
}

// A text whose line is taller than its box but whose glyphs lie inside it is written without
// drawText's cut and looks the same; where the glyphs do reach out of the box they are cut.
TEST_F(Outputs, PdfTextsCutWhereTheirGlyphsLeaveTheBox)
{
    const TPreparedPages pages = textPages(
        {
            {"商品编号", Qt::AlignLeft | Qt::AlignVCenter, {10, 10, 30, 3.6}, 0},
            {"规格B240301", Qt::AlignRight | Qt::AlignVCenter, {45, 10, 30, 3.6}, 0},
            {"阿莫西林胶囊", Qt::AlignHCenter | Qt::AlignTop, {80, 10, 40, 3.6}, 0},
            {"盒", Qt::AlignHCenter | Qt::AlignVCenter, {10, 20, 10, 1.5}, 0},   // cut above and below
            {"Agjpq", Qt::AlignLeft | Qt::AlignTop, {25, 20, 30, 2.7}, 0},       // descenders cut
            {"广州白云山制药", Qt::AlignLeft | Qt::AlignVCenter, {60, 20, 15, 3.6}, 0},  // ends at a whole character
            {"合计", Qt::AlignLeft | Qt::AlignVCenter, {80, 20, 20, 3.6}, 1},            // made bold
            {"备注", Qt::AlignLeft | Qt::AlignVCenter, {105, 20, 20, 3.6}, 2},           // slanted
        },
        1);
    // Every line overflows its box.
    const double dotsPerMm = 600 / 25.4;
    QPdfWriter probe(path("probe.pdf"));
    probe.setResolution(600);
    for (const TDrawOp& op : pages.Pages[0].Ops)
        ASSERT_GT(QFontMetricsF(pdfFont(op, dotsPerMm), &probe).height(), op.Box.height() * dotsPerMm) << op.Text;

    QString error;
    ASSERT_TRUE(writePdf(pages, path("laid.pdf"), error)) << error;
    drawTextPdf(pages, path("drawn.pdf"));
    // Fewer cuts: less to write.
    EXPECT_LT(pdfBody(path("laid.pdf")).size(), pdfBody(path("drawn.pdf")).size());

    auto rendered = [this](const QString& name) {
        const QString out = path(name);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                             QStringLiteral("-singlefile"), path(name + ".pdf"), out});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << "pdftoppm: " << p.readAllStandardError().toStdString();
        return QImage(out + ".pgm");
    };
    const QImage laid = rendered(QStringLiteral("laid")), drawn = rendered(QStringLiteral("drawn"));
    ASSERT_FALSE(laid.isNull());
    QImage blank(laid.size(), laid.format());
    blank.fill(Qt::white);
    EXPECT_NE(laid, blank);
    EXPECT_TRUE(laid == drawn);
}

TEST_F(Outputs, PrinterRangeAndCopies)
{
    const TPreparedPages pages = twelveRows();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    printer.setCopyCount(2);
    QString error;
    ASSERT_TRUE(printPages(pages, printer, 2, 3, error)) << error;
    const PdfInfo info = pdfInfo(path("printed.pdf"));
    EXPECT_EQ(info.pages, 4);
    EXPECT_NEAR(info.sizeMm.width(), 220, 0.2);
    const QString text = run(QStringLiteral("pdftotext"), {path("printed.pdf"), QStringLiteral("-")});
    EXPECT_FALSE(text.contains(QStringLiteral("商品1\n")));
    EXPECT_EQ(text.count(QStringLiteral("商品12")), 2);
}

TEST_F(Outputs, PageFileSavedAndLoadedEqual)
{
    TPreparedPages pages = twelveRows();
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    TDrawOp pic;
    pic.Kind = DrawKind::Image;
    pic.Box = QRectF(1, 1, 5, 5);
    pic.Picture = logo;
    pages.Pages[0].Ops << pic;
    QString error;
    ASSERT_TRUE(savePageFile(pages, path("doc.QRP"), error)) << error;
    TPreparedPages back;
    ASSERT_TRUE(loadPageFile(back, path("doc.QRP"), error)) << error;
    EXPECT_TRUE(back == pages);
    // A file that is no page file leaves the pages as they were.
    QFile junk(path("junk.QRP"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a page file at all");
    junk.close();
    EXPECT_FALSE(loadPageFile(back, path("junk.QRP"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(back == pages);
}

TEST_F(Outputs, TextsByLineAndColumn)
{
    const TPreparedPages pages = twelveRows();
    QString error;
    ASSERT_TRUE(writeTxt(pages, path("doc.txt"), error)) << error;
    ASSERT_TRUE(writeHtml(pages, path("doc.htm"), error)) << error;
    ASSERT_TRUE(writeXlsx(pages, path("doc.xlsx"), error)) << error;
    QFile txt(path("doc.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(txt.readAll()).split(QStringLiteral("\r\n"));
    const int row = int(lines.indexOf(QRegularExpression(QStringLiteral("^商品1\t.*"))));
    ASSERT_GE(row, 0) << lines.join('\n');
    EXPECT_EQ(lines[row], QStringLiteral("商品1\t规格B240301\t盒\t1\t2.50\t2.50"));
    EXPECT_TRUE(lines.contains(QStringLiteral("商品名称\t规格\t单位\t数量\t单价\t金额合计")));
    QFile htm(path("doc.htm"));
    ASSERT_TRUE(htm.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(htm.readAll());
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<tr><td>商品1</td>(<td></td>)*<td>规格B240301</td>"))))
        << html.left(2000);
    const XlsxCells cells = readXlsxCells(path("doc.xlsx"));
    ASSERT_TRUE(cells.ok);
    QStringList found;
    for (int r = 1; r <= lines.size(); ++r)
        if (cells.row(r).join(',').contains(QStringLiteral("商品1,")) || cells.row(r).value(0).endsWith(QStringLiteral("=商品1")))
            found = cells.row(r);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.join(',').contains(QStringLiteral("规格B240301"))) << found.join(',');
}

} // namespace PRADOMI_TEST_FILE
