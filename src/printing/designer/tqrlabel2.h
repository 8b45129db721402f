#pragma once
// The word-art item ("艺术字") over a layout item of kind WordArt: its caption rotated by any angle,
// with its own character width and height and a raised, recessed or shadowed look; it sizes itself
// to its text (auto-size) or its text to itself (auto-fit). The designer draws it on the surface
// and the engine on the prepared pages with the same DrawText.

#include <QColor>
#include <QRect>

#include "printing/engine/reportmodel.h"

class QPainter;

namespace printing {

enum TQRTextStyle { qtsNone, qtsRaise1, qtsRaise2, qtsRecess1, qtsRecess2, qtsShadow };

QColor LightenColor(const QColor& c);
QColor DarkenColor(const QColor& c);

class TQRLabel2 {
public:
    // Works on the item in place (its fields are the properties).
    explicit TQRLabel2(TReportItem& item) : m_item(item) {}
    // A new word-art item with its defaults.
    static TReportItem Create(const QString& name);

    void SetAngle(int tenths);
    void SetAutoSize(bool on);
    void SetAutoFit(bool on);
    // Draws the item at zoom (percent) into its own box at (0, 0).
    void Paint(QPainter& painter, double zoom);
    // Draws the caption into rect; in auto-size mode with resize the item takes the box's size.
    void DrawText(QPainter& painter, const QRect& rect, bool autoSizeMode, bool resize, double zoom, int fontWidth,
                  int fontHeight);

private:
    TReportItem& m_item;
};

} // namespace printing
