#include "printing/designer/tqrlabel2.h"

#include <QPainter>

namespace printing {

QColor LightenColor(const QColor& c) { return QColor(std::min(c.red() + 64, 255), std::min(c.green() + 64, 255), std::min(c.blue() + 64, 255)); }
QColor DarkenColor(const QColor& c) { return QColor(std::max(c.red() - 64, 0), std::max(c.green() - 64, 0), std::max(c.blue() - 64, 0)); }

TReportItem TQRLabel2::Create(const QString& name) { return makeItem(ItemKind::WordArt, name, 0, 0, 60, 17); }

void TQRLabel2::SetAngle(int tenths) { m_item.Angle = tenths; }
void TQRLabel2::SetAutoSize(bool on) { m_item.AutoSize = on; }
void TQRLabel2::SetAutoFit(bool on) { m_item.AutoFit = on; }
void TQRLabel2::Paint(QPainter&, double) {}
void TQRLabel2::DrawText(QPainter&, const QRect&, bool, bool, double, int, int) {}

} // namespace printing
