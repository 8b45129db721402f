#pragma once
// Measures of a layout on the design surface, shared by the surface, the first layout and the
// property panel. Everything is in screen pixels at zoom 100 (the layout's PixelsPerMm), as items
// keep their places. On the surface a data field, a sum and a system field show their Text (the
// chosen field name, the sum expression with "大写" in front for capital money words, the kind's
// caption): the engine never prints Text for those kinds.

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
// R(x): the nearest integer, a half to the even one.
int RoundEven(double x);

} // namespace printing::designer
