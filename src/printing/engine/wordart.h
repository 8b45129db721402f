#pragma once
// Word art: a caption rotated by any angle, drawn with its own character width and height and a
// raised, recessed or shadowed look. The designer draws it on the surface and the report on its
// pages with the same routine, so that both place it alike. Sizes are pixels at a zoom (percent);
// every division is in floating point and R(x) rounds a half to the even integer.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "printing/engine/reportmodel.h"

class QPainter;

namespace printing {

// The colour with 64 added to each component (at most 255), or taken from it (at least 0).
QColor LightenColor(const QColor& c);
QColor DarkenColor(const QColor& c);

// What the caption looks like; TextStyle 0..5: plain, raised 1 and 2, recessed 1 and 2, shadow.
struct TWordArtLook {
    QString Caption;
    QString Family;  // installed family
    bool Bold = false, Italic = false, Underline = false;
    QColor Color = Qt::black;
    int Angle = 0;  // tenths of a degree, counter-clockwise, 0..3599
    int TextStyle = 0;
    int Depth = 2;  // shadow steps
    QColor Shadow = Qt::black;
    Qt::Alignment Alignment = Qt::AlignHCenter;  // inside a box of fixed size
};

// One drawing of the caption: its start point (the unrotated text's top-left) and its colour.
struct TWordArtPass {
    QPoint At;
    QColor Color;
    bool operator==(const TWordArtPass&) const = default;
};

struct TWordArtDrawing {
    QSize Box;  // the box the rotated text with its shadow steps needs
    QList<TWordArtPass> Passes;  // in the order drawn, the font colour last
};

// Lays the caption out in rect and draws its passes (with no painter: only lays it out). In
// auto-size mode the text starts in the top-left of a box of its own size; otherwise it is placed
// in rect by the alignment and centred vertically. fontWidth and fontHeight are pixels at zoom 100.
TWordArtDrawing DrawWordArt(QPainter* painter, const TWordArtLook& look, const QRect& rect, bool autoSizeMode,
                            double zoom, int fontWidth, int fontHeight);

// An angle in tenths of a degree brought into 0..3599 (−10 is 3590, 7205 is 5).
int WordArtAngle(int tenths);

// The GBK byte count auto-fit divides the width by: modulo 256, and 1 instead of 0.
int WordArtFitBytes(const QString& caption);

// The look of a word-art item of the layout drawn in a font (its own, or its band's).
TWordArtLook WordArtLookOf(const TReportItem& item, const TFontSpec& font);
// Auto-fit: the character width and height that make the caption fill a box of width by height
// pixels at zoom, by the item's aspect factors; stored in the item.
void FitWordArtFont(TReportItem& item, double width, double height, double zoom);

} // namespace printing
