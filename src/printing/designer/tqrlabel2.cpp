/*
 * Applies the size rules of word art to a layout item and draws it. The object holds a reference
 * to the item, so the setters change the layout directly and the item must outlive the object.
 * Auto-size takes the item's size from the drawn text during Paint, while auto-fit takes the
 * character size from the item. If both flags are set, Paint follows auto-fit.
 */
#include "printing/designer/tqrlabel2.h"

#include <QPainter>

#include "printing/designer/designgeometry.h"

namespace printing {

using designer::RoundEven;

TReportItem TQRLabel2::Create(const QString& name)
{
    TReportItem i = makeItem(ItemKind::WordArt, name, 0, 0, 60, 17);
    i.OwnFont = true;
    i.Text = QStringLiteral("(none)");
    i.Angle = 0;
    i.FontWidth = 9;
    i.FontHeight = 18;
    i.XAspectRatio = 950;
    i.YAspectRatio = 1000;
    i.AutoSize = true;
    i.AutoFit = false;
    i.Alignment = Qt::AlignHCenter;
    i.TextStyle = qtsNone;
    i.Shadow = Qt::black;
    i.Depth = 2;
    return i;
}

void TQRLabel2::SetAngle(int tenths) { m_item.Angle = WordArtAngle(tenths); }

void TQRLabel2::SetAutoSize(bool on)
{
    m_item.AutoSize = on;
    if (on)
        m_item.AutoFit = false;
}

void TQRLabel2::SetAutoFit(bool on)
{
    // Without this, a repeated call would scale the size a second time.
    if (on == m_item.AutoFit)
        return;
    if (on) {
        // With the 950 set by Create, a width of 120 becomes 126, and switching off gives 126 *
        // 950 / 1000 = 119.7, rounded back to 120.
        m_item.Width = RoundEven(m_item.Width * 1000 / m_item.XAspectRatio);
        m_item.Height = RoundEven(m_item.Height * 1000 / m_item.YAspectRatio);
    } else {
        m_item.AutoSize = false;
        m_item.Width = RoundEven(m_item.Width * m_item.XAspectRatio / 1000);
        m_item.Height = RoundEven(m_item.Height * m_item.YAspectRatio / 1000);
    }
    m_item.AutoFit = on;
}

void TQRLabel2::Paint(QPainter& painter, double zoom)
{
    const int w = RoundEven(m_item.Width * zoom / 100), h = RoundEven(m_item.Height * zoom / 100);
    bool autoSizeMode = m_item.AutoSize;
    if (m_item.AutoFit) {
        FitWordArtFont(m_item, w, h, zoom);
        autoSizeMode = false;
    }
    DrawText(painter, QRect(0, 0, w, h), autoSizeMode, true, zoom, m_item.FontWidth, m_item.FontHeight);
}

void TQRLabel2::DrawText(QPainter& painter, const QRect& rect, bool autoSizeMode, bool resize, double zoom,
                         int fontWidth, int fontHeight)
{
    const TWordArtDrawing d =
        DrawWordArt(&painter, WordArtLookOf(m_item, m_item.Font), rect, autoSizeMode, zoom, fontWidth, fontHeight);
    m_passes = d.Passes;
    if (autoSizeMode && resize) {
        // The drawn box is in zoomed pixels: 240 at 200 percent is stored as 120.
        m_item.Width = d.Box.width() * 100 / zoom;
        m_item.Height = d.Box.height() * 100 / zoom;
    }
}

} // namespace printing
