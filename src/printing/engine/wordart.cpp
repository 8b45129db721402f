/*
 * Turns a caption, its look and a character size into a list of coloured passes and the box they
 * need, then paints those passes. The look comes from a layout item and a font; for auto-fit the
 * character size is first worked out from the box to fill and stored in the item. Layout is
 * finished before painting starts, so a caller without a painter gets the same box and start
 * points. Measured cell heights are the one thing kept between calls.
 */
#include "printing/engine/wordart.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "core/gbk.h"
#include "printing/engine/fonts.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

int evenRound(double x) { return int(roundHalfEven(x)); }

// The cell height (ascent + descent) of a family at 100 pixels: the character height asked for
// is the cell's, as the layouts were designed with, not the em's.
double cellAt100(const QFont& base)
{
    // The size is not in the key, as the measure is taken at 100 pixels whatever size base has.
    static QHash<QString, double> cache;
    const QString key = base.family() + QLatin1Char('/') + QString::number(base.bold()) + QString::number(base.italic());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont f(base);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(100);
    const double h = QFontMetricsF(f).height();
    return *cache.insert(key, h > 0 ? h : 100);
}

} // namespace

// Alpha is not carried over: the result is opaque.
QColor LightenColor(const QColor& c)
{
    return QColor(std::min(c.red() + 64, 255), std::min(c.green() + 64, 255), std::min(c.blue() + 64, 255));
}

QColor DarkenColor(const QColor& c)
{
    return QColor(std::max(c.red() - 64, 0), std::max(c.green() - 64, 0), std::max(c.blue() - 64, 0));
}

// The remainder takes the sign of tenths, so a negative one is lifted by a full turn: -3610 leaves
// -10, which becomes 3590.
int WordArtAngle(int tenths)
{
    const int a = tenths % 3600;
    return a < 0 ? a + 3600 : a;
}

int WordArtFitBytes(const QString& caption)
{
    const int n = gbk::byteLength(caption) % 256;
    return n == 0 ? 1 : n;
}

TWordArtLook WordArtLookOf(const TReportItem& item, const TFontSpec& font)
{
    TWordArtLook look;
    look.Caption = item.Text;
    look.Family = installedFamily(font.Name);
    look.Bold = font.Bold;
    look.Italic = font.Italic;
    look.Underline = font.Underline;
    look.Color = font.Color;
    look.Angle = item.Angle;
    look.TextStyle = item.TextStyle;
    look.Depth = item.Depth;
    look.Shadow = item.Shadow;
    look.Alignment = item.Alignment;
    return look;
}

// Dividing by zoom brings the result back to zoom 100, so zoom must not be 0. Eight GBK bytes in a
// width of 200 at zoom 100 with factor 950 give 190 / 8 = 23.75, stored as 24.
void FitWordArtFont(TReportItem& item, double width, double height, double zoom)
{
    const int n = WordArtFitBytes(item.Text);
    item.FontWidth = evenRound((item.XAspectRatio * width / 1000 / n) * 100 / zoom);
    item.FontHeight = evenRound((item.YAspectRatio * height / 1000) * 100 / zoom);
}

TWordArtDrawing DrawWordArt(QPainter* painter, const TWordArtLook& look, const QRect& rect, bool autoSizeMode,
                            double zoom, int fontWidth, int fontHeight)
{
    TWordArtDrawing out;
    const int angle = WordArtAngle(look.Angle);
    const int W = rect.width(), H = rect.height();
    // A shadow or relief step is 1 pixel for small characters and grows slowly: width 18 at zoom
    // 100 gives 1.09, so 1; width 95 gives 1.5, so 2.
    const int dx = evenRound(fontWidth * zoom / 19000 + 1);
    const int dy = evenRound(fontHeight * zoom / 19000 + 1);
    // The font: its cell (ascent + descent) the character height, widened so that its average
    // character (half a Chinese one) is the character width. Unhinted, so that it scales with the zoom.
    const int charWidth = std::max(1, evenRound(fontWidth * zoom / 100));
    const int charHeight = std::max(1, evenRound(fontHeight * zoom / 100));
    QFont font(look.Family);
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    font.setUnderline(look.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int em = std::max(1, evenRound(charHeight * 100 / cellAt100(font)));
    font.setPixelSize(em);
    const QFontMetricsF fm(font);
    // A full-width character is one em wide and must become two character widths: em 16 and width
    // 9 give 1.125, so 16 pixels become 18.
    const double stretchX = 2.0 * charWidth / em;
    const double stretchY = fm.height() > 0 ? charHeight / fm.height() : 1.0;
    const int tw = int(std::lround(fm.horizontalAdvance(look.Caption) * stretchX));
    const int th = charHeight;
    const double a = angle * std::numbers::pi / 1800;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // The extent of the turned text, 2 pixels of margin on each side and room for the shadow
    // steps, which is added for every style.
    const int boxW = int(c * tw + s * th) + 4 + dx * look.Depth;
    const int boxH = int(c * th + s * tw) + 4 + dy * look.Depth;
    out.Box = QSize(boxW, boxH);
    // How far the start point lies below the top of the box. Below 180 degrees the text runs
    // upwards from it, and between 90 and 270 its lower edge lies above it. A caption 100 wide at
    // 90 degrees starts at 102.
    int yRot = 2;
    if (angle < 1800)
        yRot += int(s * tw);
    if (angle > 900 && angle < 2700)
        yRot += int(c * th);
    int x = 0, y = 0;
    if (autoSizeMode) {
        x = 2;
        // The same for the left edge: between 90 and 270 degrees the text runs leftwards, and
        // beyond 180 its lower edge lies to the left.
        if (angle > 900 && angle < 2700)
            x += int(c * tw);
        if (angle > 1800)
            x += int(s * th);
        y = yRot;
    } else {
        if (look.Alignment & Qt::AlignRight)
            x = W - boxW;
        else if (look.Alignment & Qt::AlignHCenter)
            x = (W - boxW) / 2;
        y = (H - boxH) / 2 + yRot;
    }
    x += rect.left();
    y += rect.top();
    const QColor light = LightenColor(look.Color), dark = DarkenColor(look.Color);
    switch (look.TextStyle) {
    case 1: out.Passes << TWordArtPass{{x - dx, y - dy}, light}; break;
    case 2: out.Passes << TWordArtPass{{x + dx, y + dy}, dark} << TWordArtPass{{x - dx, y - dy}, light}; break;
    case 3: out.Passes << TWordArtPass{{x + dx, y + dy}, light}; break;
    case 4: out.Passes << TWordArtPass{{x + dx, y + dy}, light} << TWordArtPass{{x - dx, y - dy}, dark}; break;
    case 5: out.Passes << TWordArtPass{{x + dx * look.Depth, y + dy * look.Depth}, look.Shadow}; break;
    default: break;
    }
    out.Passes << TWordArtPass{{x, y}, look.Color};
    if (!painter || look.Caption.isEmpty())
        return out;
    painter->save();
    // Turned text is drawn as outlines: a painter without text antialiasing gets whole pixels.
    if (!painter->testRenderHint(QPainter::TextAntialiasing))
        font.setStyleStrategy(QFont::NoAntialias);
    painter->setFont(font);
    painter->setBrush(Qt::NoBrush);
    for (const TWordArtPass& pass : std::as_const(out.Passes)) {
        painter->setPen(pass.Color);
        painter->save();
        // The start point is the text's top-left; the text turns about it and widens along its line.
        painter->translate(pass.At);
        // Positive angles turn clockwise in QPainter, but counter-clockwise in the look.
        painter->rotate(-angle / 10.0);
        painter->scale(stretchX, stretchY);
        // drawText places the baseline, so the ascent moves the text's top to the start point.
        painter->drawText(QPointF(0, fm.ascent()), look.Caption);
        painter->restore();
    }
    painter->restore();
    return out;
}

} // namespace printing
