// The word-art item: its angle, defaults, auto-size and auto-fit, the passes of each text style on
// a picture, and the same item printed by the report to PDF, PNG, the page file and text; pictures
// kept with the layout, stretched or at their own size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "printing/designer/tqrlabel2.h"
#include "printing/engine/outputs.h"
#include "printing/engine/report.h"
#include "printing_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

QImage whiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The box of the pixels that are not white (null: none).
QRect inkOf(const QImage& img, const QRect& within = QRect())
{
    const QRect area = within.isNull() ? img.rect() : within.intersected(img.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((img.pixel(x, y) & 0xffffff) != 0xffffff)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QSet<QRgb> coloursOf(const QImage& img)
{
    QSet<QRgb> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(img.pixel(x, y) | 0xff000000);
    return out;
}

// The item painted at zoom on a picture of its own.
QImage painted(TReportItem& item, double zoom = 100, QList<TWordArtPass>* passes = nullptr)
{
    QImage img = whiteImage(400, 400);
    QPainter p(&img);
    TQRLabel2 art(item);
    art.Paint(p, zoom);
    if (passes)
        *passes = art.Passes();
    return img;
}

TEST(DesignerWordArt, AngleStaysWithinOneTurn)
{
    const std::pair<int, int> cases[] = {{-10, 3590}, {3600, 0}, {7205, 5}, {0, 0}, {3599, 3599}, {-3600, 0}, {-7201, 3599}};
    TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
    for (auto [given, kept] : cases) {
        TQRLabel2(item).SetAngle(given);
        EXPECT_EQ(item.Angle, kept) << given;
    }
}

TEST(DesignerWordArt, DefaultsSizeToTheirTextAndDrawAtTwoTwo)
{
    TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
    EXPECT_EQ(item.Kind, ItemKind::WordArt);
    EXPECT_EQ(item.Text, QStringLiteral("(none)"));
    EXPECT_EQ(std::tuple(item.Angle, item.FontWidth, item.FontHeight, item.XAspectRatio, item.YAspectRatio),
              std::tuple(0, 9, 18, 950, 1000));
    EXPECT_TRUE(item.AutoSize);
    EXPECT_FALSE(item.AutoFit);
    EXPECT_EQ(item.Alignment, Qt::AlignHCenter);
    EXPECT_EQ(std::tuple(item.TextStyle, item.Depth, item.Shadow), std::tuple(int(qtsNone), 2, QColor(Qt::black)));

    item.Text = QStringLiteral("艺术字ABC");
    QList<TWordArtPass> passes;
    const QImage flat = painted(item, 100, &passes);
    // Text plus two on each side and one shadow step of one pixel each way (depth 2): the text's
    // cell is the character height.
    EXPECT_EQ(item.Height, 18 + 6);
    const QSizeF flatSize(item.Width, item.Height);
    ASSERT_EQ(passes.size(), 1);
    EXPECT_EQ(passes[0], (TWordArtPass{{2, 2}, Qt::black}));
    const QRect ink = inkOf(flat);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(2, 2, int(item.Width) - 6, int(item.Height) - 6).adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << ',' << ink.width();
    EXPECT_LE(ink.left(), 4);
    EXPECT_GE(ink.right(), int(item.Width) - 8);

    // Upright (reading upwards): the box turns with it, and so does the ink.
    TQRLabel2(item).SetAngle(900);
    const QImage upright = painted(item);
    EXPECT_EQ(QSizeF(item.Width, item.Height), flatSize.transposed());
    const QRect uprightInk = inkOf(upright);
    EXPECT_TRUE(QRect(0, 0, int(item.Width), int(item.Height)).contains(uprightInk));
    EXPECT_GT(uprightInk.height(), uprightInk.width());

    // At zoom 200 the text doubles (its margins and steps do not).
    TQRLabel2(item).SetAngle(0);
    const QImage big = painted(item, 200);
    EXPECT_NEAR(inkOf(big).width(), 2 * ink.width(), 6);
}

TEST(DesignerWordArt, AutoFitResizesByTheAspectFactors)
{
    TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
    item.Width = 120;
    item.Height = 20;
    TQRLabel2 art(item);
    art.SetAutoFit(true);
    EXPECT_EQ(QSizeF(item.Width, item.Height), QSizeF(126, 20));
    EXPECT_TRUE(item.AutoFit);
    art.SetAutoFit(true);  // unchanged: no second widening
    EXPECT_EQ(item.Width, 126);
    art.SetAutoFit(false);
    EXPECT_EQ(QSizeF(item.Width, item.Height), QSizeF(120, 20));
    EXPECT_FALSE(item.AutoSize);
    art.SetAutoFit(true);
    art.SetAutoSize(true);
    EXPECT_FALSE(item.AutoFit);
    EXPECT_EQ(item.Width, 126);  // auto-size leaves the size to the next paint
}

TEST(DesignerWordArt, AutoFitFitsTheCharactersToTheBox)
{
    struct Case {
        const char* caption;
        double zoom;
        int fontWidth, fontHeight;
    } cases[] = {
        {"艺术字", 100, 20, 20},  // 6 bytes in 126 px: R(126 × 950 / 1000 / 6) = R(19.95)
        {"艺术字", 200, 20, 20},  // kept at zoom 100
        {"ABCDEF", 100, 20, 20},
        {"", 100, 120, 20},  // no bytes count as one
    };
    for (const Case& c : cases) {
        TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
        item.Text = QString::fromUtf8(c.caption);
        item.Width = 126;
        item.Height = 20;
        item.AutoFit = true;
        item.AutoSize = false;
        const QImage img = painted(item, c.zoom);
        EXPECT_EQ(std::pair(item.FontWidth, item.FontHeight), std::pair(c.fontWidth, c.fontHeight)) << c.caption << c.zoom;
        EXPECT_EQ(QSizeF(item.Width, item.Height), QSizeF(126, 20)) << c.caption;  // auto-fit keeps the box
        if (!item.Text.isEmpty())
            EXPECT_FALSE(inkOf(img).isNull());
    }
    // 256 bytes count as one (the count is taken modulo 256).
    EXPECT_EQ(WordArtFitBytes(QString(128, QChar(0x827a))), 1);
    EXPECT_EQ(WordArtFitBytes(QString(129, QChar(0x827a))), 2);
}

TEST(DesignerWordArt, EachStyleDrawsItsPasses)
{
    const QColor red(200, 30, 30), light = LightenColor(red), dark = DarkenColor(red), shadow(Qt::green);
    EXPECT_EQ(light, QColor(255, 94, 94));
    EXPECT_EQ(dark, QColor(136, 0, 0));
    // Fixed size 300 × 100, left aligned: the text starts at x 0; dx = dy = R(40 × 100 / 19000 + 1) = 1.
    struct Case {
        TQRTextStyle style;
        QList<std::pair<QPoint, QColor>> passes;  // offsets from the text's start point
    } cases[] = {
        {qtsNone, {{{0, 0}, red}}},
        {qtsRaise1, {{{-1, -1}, light}, {{0, 0}, red}}},
        {qtsRaise2, {{{1, 1}, dark}, {{-1, -1}, light}, {{0, 0}, red}}},
        {qtsRecess1, {{{1, 1}, light}, {{0, 0}, red}}},
        {qtsRecess2, {{{1, 1}, light}, {{-1, -1}, dark}, {{0, 0}, red}}},
        {qtsShadow, {{{3, 3}, shadow}, {{0, 0}, red}}},
    };
    for (const Case& c : cases) {
        TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
        item.Text = QStringLiteral("凸凹");
        item.Font.Color = red;
        item.TextStyle = c.style;
        item.Depth = 3;
        item.Shadow = shadow;
        item.AutoSize = false;
        item.Alignment = Qt::AlignLeft;
        item.Width = 300;
        item.Height = 100;
        item.FontWidth = 20;
        item.FontHeight = 40;
        QImage img = whiteImage(300, 100);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        TQRLabel2 art(item);
        art.DrawText(p, QRect(0, 0, 300, 100), false, true, 100, item.FontWidth, item.FontHeight);
        p.end();
        const QList<TWordArtPass> passes = art.Passes();
        ASSERT_EQ(passes.size(), c.passes.size()) << c.style;
        const QPoint start = passes.last().At;
        EXPECT_EQ(start.x(), 0) << c.style;
        for (qsizetype i = 0; i < passes.size(); ++i) {
            EXPECT_EQ(passes[i].At - start, c.passes[i].first) << c.style << ' ' << i;
            EXPECT_EQ(passes[i].Color, c.passes[i].second) << c.style << ' ' << i;
        }
        // Every pass's colour is on the picture; the box stays as it was (fixed size).
        const QSet<QRgb> colours = coloursOf(img);
        for (const auto& pass : c.passes)
            EXPECT_TRUE(colours.contains(pass.second.rgb())) << c.style;
        EXPECT_EQ(QSizeF(item.Width, item.Height), QSizeF(300, 100));
    }
}

TEST(DesignerWordArt, FixedSizeBoxesPlaceByAlignment)
{
    TReportItem item = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
    item.Text = QStringLiteral("对齐");
    item.AutoSize = false;
    const QRect rect(10, 20, 300, 100);
    // The box the text needs, from auto-size.
    const QSize box = DrawWordArt(nullptr, WordArtLookOf(item, item.Font), QRect(), true, 100, 9, 18).Box;
    const std::pair<Qt::Alignment, int> cases[] = {
        {Qt::AlignLeft, 10}, {Qt::AlignRight, 10 + 300 - box.width()}, {Qt::AlignHCenter, 10 + (300 - box.width()) / 2}};
    for (auto [align, x] : cases) {
        item.Alignment = align;
        const TWordArtDrawing d = DrawWordArt(nullptr, WordArtLookOf(item, item.Font), rect, false, 100, 9, 18);
        EXPECT_EQ(d.Passes.last().At, QPoint(x, 20 + (100 - box.height()) / 2 + 2)) << int(align);
    }
}

// A page with a word-art title in the page header and a picture kept with the layout.
struct WordArtPage {
    QTemporaryDir dir;
    TReportDef def;
    QByteArray png;  // a red 40 × 30 picture
    WordArtPage()
    {
        def.Name = QStringLiteral("QuickRepArt");
        def.Page.PaperSize = paper::Custom;
        def.Page.WidthMm = 150;
        def.Page.LengthMm = 100;
        def.Page.TopMarginMm = def.Page.LeftMarginMm = 5;
        TReportBand& head = def.addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 120);
        TReportItem art = TQRLabel2::Create(QStringLiteral("QRLabel2_1"));
        art.Left = 40;
        art.Top = 10;
        art.Text = QStringLiteral("艺术字标题");
        art.Font.Color = QColor(0, 0, 200);
        art.TextStyle = qtsRaise2;
        art.Angle = 300;
        art.FontWidth = 16;
        art.FontHeight = 32;
        head.Items << art;
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, "PNG");
        TReportItem pic = makeItem(ItemKind::Image, QStringLiteral("QRImage1"), 300, 10, 80, 60);
        pic.PictureData = png;
        pic.Picture = dir.filePath(QStringLiteral("gone.png"));  // the kept bytes win over the file
        head.Items << pic;
    }
    TPreparedPages prepare()
    {
        TReport r(def);
        r.Prepare();
        return r.Pages();
    }
};

QImage pdfPage(const QString& pdf, int dpi)
{
    const QString stem = pdf + QStringLiteral(".art");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem});
    p.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".png"));
}

TEST(DesignerWordArt, PrintsAsTheDesignerDrawsIt)
{
    ScratchServices services;
    WordArtPage page;
    TReportItem designed = page.def.Bands[0].Items[0];
    painted(designed);  // the designer sizes it at zoom 100
    const TPreparedPages pages = page.prepare();
    ASSERT_EQ(pages.count(), 1);
    const TDrawOp* op = preparedOp(pages, QStringLiteral("QRLabel2_1"));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Kind, DrawKind::WordArt);
    // The same box as on the design surface, in millimetres.
    const double ppm = page.def.PixelsPerMm;
    EXPECT_NEAR(op->Box.left(), 5 + 40 / ppm, 1e-9);
    EXPECT_NEAR(op->Box.top(), 5 + 10 / ppm, 1e-9);
    EXPECT_NEAR(op->Box.width() * ppm, designed.Width, 1e-9);
    EXPECT_NEAR(op->Box.height() * ppm, designed.Height, 1e-9);
    EXPECT_EQ(pages.text(1, QStringLiteral("QRLabel2_1")), QStringLiteral("艺术字标题"));

    // PNG at the layout's resolution: the designer's picture, moved to the item's place.
    const QString png = page.dir.filePath(QStringLiteral("p.png"));
    QString error;
    ASSERT_TRUE(writePng(pages, 1, png, error, 96)) << error;
    const QImage printed(png);
    const QRectF box(op->Box.topLeft() * 96 / 25.4, op->Box.size() * 96 / 25.4);
    const QRect artInk = inkOf(printed, box.toAlignedRect().adjusted(-20, -20, 20, 20));
    ASSERT_FALSE(artInk.isNull());
    EXPECT_TRUE(box.toAlignedRect().adjusted(-1, -1, 1, 1).contains(artInk));
    const QSet<QRgb> colours = coloursOf(printed.copy(box.toAlignedRect()));
    EXPECT_TRUE(colours.contains(LightenColor(QColor(0, 0, 200)).rgb()));
    EXPECT_TRUE(colours.contains(QColor(0, 0, 200).rgb()));

    // PDF at 200 dpi: ink in the box, and only there (the picture aside).
    const QString pdf = page.dir.filePath(QStringLiteral("p.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf, error)) << error;
    const QImage pdfImg = pdfPage(pdf, 200);
    ASSERT_FALSE(pdfImg.isNull());
    const QRectF pdfBox(op->Box.topLeft() * 200 / 25.4, op->Box.size() * 200 / 25.4);
    const QRect pdfInk = inkOf(pdfImg, QRect(0, 0, int(pdfBox.right()) + 60, pdfImg.height()));
    ASSERT_FALSE(pdfInk.isNull());
    EXPECT_TRUE(pdfBox.toAlignedRect().adjusted(-2, -2, 2, 2).contains(pdfInk));
    EXPECT_GT(pdfInk.width(), pdfBox.width() / 2);

    // Text outputs take the caption; the page file keeps the drawing.
    const QString txt = page.dir.filePath(QStringLiteral("p.txt"));
    ASSERT_TRUE(writeTxt(pages, txt, error)) << error;
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("艺术字标题")));
    const QString qrp = page.dir.filePath(QStringLiteral("p.qrp"));
    ASSERT_TRUE(savePageFile(pages, qrp, error)) << error;
    TPreparedPages back;
    ASSERT_TRUE(loadPageFile(back, qrp, error)) << error;
    EXPECT_EQ(back, pages);
}

TEST(DesignerWordArt, PageFilesOfBeforeWordArtStillLoad)
{
    // A page file as written before word art: version 1, operations without the word-art drawing.
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        s.writeRawData("PRADOMI-QRP", 12);
        s << qint32(1) << QSizeF(150, 100) << false << QStringLiteral("旧页") << 0.0 << 0.0 << 0.0 << 0.0 << qint32(1)
          << qint32(1);
        s << quint8(DrawKind::Text) << QRectF(10, 10, 50, 5) << QStringLiteral("lOld") << QStringLiteral("旧文字")
          << QStringLiteral("WenQuanYi Zen Hei") << 9.0 << quint8(0) << quint32(Qt::AlignLeft) << QColor(Qt::black)
          << QColor(Qt::transparent) << 0.26 << true << QImage();
    }
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    TPreparedPages pages;
    QString error;
    ASSERT_TRUE(pages.load(buf, error)) << error;
    EXPECT_EQ(pages.text(1, QStringLiteral("lOld")), QStringLiteral("旧文字"));
    EXPECT_EQ(pages.Title, QStringLiteral("旧页"));
}

TEST(DesignerWordArt, AutoFitAndFixedItemsPrintInTheirBox)
{
    ScratchServices services;
    WordArtPage page;
    TReportItem& art = page.def.Bands[0].Items[0];
    art.Width = 200;
    art.Height = 40;
    art.Angle = 0;
    TQRLabel2(art).SetAutoFit(true);  // 211 × 40
    TReportItem designed = art;
    painted(designed);
    const TDrawOp* op = nullptr;
    const TPreparedPages pages = page.prepare();
    op = preparedOp(pages, QStringLiteral("QRLabel2_1"));
    ASSERT_NE(op, nullptr);
    EXPECT_NEAR(op->Box.width() * page.def.PixelsPerMm, 211, 1e-9);
    EXPECT_EQ(std::pair(op->Art.FontWidth, op->Art.FontHeight), std::pair(designed.FontWidth, designed.FontHeight));
    EXPECT_FALSE(op->Art.AutoSize);
    // Neither: the item's own box, the text placed in it by its alignment.
    art.AutoFit = art.AutoSize = false;
    art.Alignment = Qt::AlignRight;
    const TPreparedPages fixed = page.prepare();
    op = preparedOp(fixed, QStringLiteral("QRLabel2_1"));
    ASSERT_NE(op, nullptr);
    EXPECT_NEAR(op->Box.width() * page.def.PixelsPerMm, 211, 1e-9);
    EXPECT_NEAR(op->Box.height() * page.def.PixelsPerMm, 40, 1e-9);
    EXPECT_EQ(op->Flags, quint32(Qt::AlignRight));
}

TEST(DesignerWordArt, PicturesKeptWithTheLayoutPrint)
{
    ScratchServices services;
    WordArtPage page;
    const double ppm = page.def.PixelsPerMm;
    auto picture = [&](bool stretch, bool autoSize) {
        TReportItem& pic = page.def.Bands[0].Items[1];
        pic.Stretch = stretch;
        pic.AutoSize = autoSize;
        const TPreparedPages pages = page.prepare();
        const TDrawOp* op = preparedOp(pages, QStringLiteral("QRImage1"));
        return op ? std::pair(op->Box.size() * ppm, op->Picture.size()) : std::pair(QSizeF(), QSize());
    };
    // Own size at the top-left, stretched to the box, or the box at the picture's size.
    EXPECT_EQ(picture(false, false).second, QSize(40, 30));
    EXPECT_NEAR(picture(false, false).first.width(), 40, 1e-9);
    EXPECT_NEAR(picture(true, false).first.width(), 80, 1e-9);
    EXPECT_NEAR(picture(true, false).first.height(), 60, 1e-9);
    EXPECT_NEAR(picture(false, true).first.height(), 30, 1e-9);
    // A box smaller than the picture cuts it.
    page.def.Bands[0].Items[1].Width = 25;
    EXPECT_EQ(picture(false, false).second, QSize(25, 30));
    // The red shows on the printed page.
    const TPreparedPages pages = page.prepare();
    const QString png = page.dir.filePath(QStringLiteral("pic.png"));
    QString error;
    ASSERT_TRUE(writePng(pages, 1, png, error, 96)) << error;
    EXPECT_TRUE(coloursOf(QImage(png)).contains(QColor(Qt::red).rgb()));
    // Without kept bytes the file prints; a missing one prints nothing.
    page.def.Bands[0].Items[1].PictureData.clear();
    EXPECT_EQ(preparedOp(page.prepare(), QStringLiteral("QRImage1")), nullptr);
    QFile file(page.def.Bands[0].Items[1].Picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.png);
    file.close();
    EXPECT_EQ(picture(false, false).second, QSize(25, 30));
}

} // namespace PRADOMI_TEST_FILE
