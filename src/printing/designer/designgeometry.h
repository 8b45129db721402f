#pragma once
// Measures of a layout on the design surface, shared by the surface, the first layout and the
// property panel. Everything is in screen pixels at zoom 100 (the layout's PixelsPerMm), as items
// keep their places. On the surface a data field, a sum and a system field show their Text (the
// chosen field name, the sum expression with "大写" in front for capital money words, the kind's
// caption) — the engine never prints Text for a data field or a sum; a system field's Text is printed
// in front of its value, so the surface shows it followed by the kind's caption in brackets.

#include <QFont>
#include <QSizeF>

#include "printing/engine/reportmodel.h"

namespace printing::designer {

// The width of the bands: the page as it prints less its left and right margins.
double BandWidthPx(const TReportDef& def);
// The page as it prints (width, length).
QSizeF PageSizePx(const TReportDef& def);
// The font an item draws with (its own, else its band's, else the report's), sized in pixels for
// the zoom (percent) and mapped to an installed family.
QFont ItemFont(const TReportDef& def, const TReportBand& band, const TReportItem& item, double zoom = 100);
// The size an auto-size text item takes: its Text in its font, plus one pixel each way.
QSizeF AutoSizeOf(const TReportDef& def, const TReportBand& band, const TReportItem& item);
// The captions of the system-data kinds: "日期", "时间", "页码", "日期与时间", "记录号", "记录总数",
// "报表标题".
QString SysDataCaption(SysDataKind kind);
// What the surface shows for a text item.
QString SurfaceText(const TReportItem& item);
// R(x): the nearest integer, a half to the even one.
int RoundEven(double x);

} // namespace printing::designer
