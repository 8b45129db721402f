#pragma once
// The word-art item ("艺术字") over a layout item of kind WordArt: its caption rotated by any angle,
// with its own character width and height and a raised, recessed or shadowed look; it sizes itself
// to its text (auto-size) or its text to itself (auto-fit). The designer draws it on the surface
// and the engine on the prepared pages with the same drawing routine (printing/engine/wordart.h).

#include <QColor>
#include <QList>
#include <QRect>

#include "printing/engine/reportmodel.h"
#include "printing/engine/wordart.h"

class QPainter;

namespace printing {

enum TQRTextStyle { qtsNone, qtsRaise1, qtsRaise2, qtsRecess1, qtsRecess2, qtsShadow };

class TQRLabel2 {
public:
    // Works on the item in place (its fields are the properties; the caption is its Text, the
    // text colour its font's colour).
    explicit TQRLabel2(TReportItem& item) : m_item(item) {}
    // A new word-art item with its defaults.
    static TReportItem Create(const QString& name);

    // Kept in 0..3599 tenths of a degree.
    void SetAngle(int tenths);
    // On switches auto-fit off.
    void SetAutoSize(bool on);
    // On widens the item by the aspect factors; off narrows it back and switches auto-size off.
    void SetAutoFit(bool on);
    // Draws the item at zoom (percent) into its own box at (0, 0); auto-fit first fits the
    // character width and height to the box (they stay in the item), auto-size sizes the item.
    void Paint(QPainter& painter, double zoom);
    // Draws the caption into rect; in auto-size mode with resize the item takes the box's size.
    void DrawText(QPainter& painter, const QRect& rect, bool autoSizeMode, bool resize, double zoom, int fontWidth,
                  int fontHeight);
    // The passes the last DrawText drew (its start point and colour each, the font colour last).
    const QList<TWordArtPass>& Passes() const { return m_passes; }

private:
    TReportItem& m_item;
    QList<TWordArtPass> m_passes;
};

} // namespace printing
