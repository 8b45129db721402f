/*
 * Turns a layout's millimetres and font points into surface pixels and composes the text shown for
 * an item. AutoSizeOf measures with ItemFont at its default zoom of 100, so its result is in the
 * units items are stored in.
 */
#include "printing/designer/designgeometry.h"

#include <QFontMetricsF>
#include <cmath>

#include "printing/engine/fonts.h"

namespace printing::designer {

double BandWidthPx(const TReportDef& def)
{
    const TPageSetup& p = def.Page;
    return (p.WidthMm - p.LeftMarginMm - p.RightMarginMm) * def.PixelsPerMm;
}

QSizeF PageSizePx(const TReportDef& def) { return QSizeF(def.Page.WidthMm, def.Page.LengthMm) * def.PixelsPerMm; }

QFont ItemFont(const TReportDef& def, const TReportBand& band, const TReportItem& item, double zoom)
{
    const TFontSpec& spec = item.OwnFont ? item.Font : band.OwnFont ? band.Font : def.Font;
    QFont font(installedFamily(spec.Name));
    // Points to pixels at the layout's resolution (3.77 px/mm is 96 dpi).
    const double px = spec.Size * def.PixelsPerMm * 25.4 / 72.0 * zoom / 100.0;
    // A pixel size must be a whole number above zero. Size 9 at 3.77 px/mm and zoom 100 gives
    // 11.97, so 12.
    font.setPixelSize(std::max(1, int(std::lround(px))));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    return font;
}

QSizeF AutoSizeOf(const TReportDef& def, const TReportBand& band, const TReportItem& item)
{
    const QFontMetricsF fm(ItemFont(def, band, item));
    return QSizeF(std::ceil(fm.horizontalAdvance(item.Text)) + 1, std::ceil(fm.height()) + 1);
}

QString SysDataCaption(SysDataKind kind)
{
    static const char* const captions[] = {"日期", "时间", "页码", "日期与时间", "记录号", "记录总数", "报表标题"};
    // Indexed by the enum value, so the captions must keep the order of SysDataKind.
    return QString::fromUtf8(captions[int(kind)]);
}

QString SurfaceText(const TReportItem& item)
{
    if (item.Kind == ItemKind::SysData)
        return item.Text + QLatin1Char('(') + SysDataCaption(item.SysData) + QLatin1Char(')');
    return item.Text;
}

// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double x) { return int(std::nearbyint(x)); }

} // namespace printing::designer
