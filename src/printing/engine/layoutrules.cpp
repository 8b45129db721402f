/*
 * Holds the arithmetic and text rules behind the layouts. The length functions turn rows and band
 * heights into a paper length, the fit functions do the reverse and cut a row plan to a given
 * page, and handPageState, sumPages and THandFeed together serve reports fed by hand: first the
 * page plan, then the sums per page, then the rows one call at a time. The masks for prices and
 * capital words read the global print settings and the current operator at the moment of the call.
 */
#include "printing/engine/layoutrules.h"

#include <QStringList>
#include <cfenv>
#include <algorithm>
#include <cmath>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "printing/engine/report.h"

namespace printing {

namespace {
constexpr double kLayoutPixelsPerMm = 3.77;
}

// std::round moves halves away from zero, so exact halves are redone on half the value: 2.5 gives
// 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
double roundHalfEven(double value)
{
    const double r = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return r;
}

int stretchLength(int rows, double detailPx, double otherBandsPx, double topMm, double bottomMm, int extra,
                  int maxLen, bool* capped)
{
    // Only the band part is rounded; margins and extra are added afterwards. Ten rows of 20 pixels
    // with 100 pixels of other bands give 320 / 3.77 = 84.9, so 85 mm, and margins of 5 and 5 make
    // 95.
    const double len = roundHalfEven(((rows + 1) * detailPx + otherBandsPx) / kLayoutPixelsPerMm) + topMm + bottomMm + extra;
    const bool over = len > maxLen;
    if (capped)
        *capped = over;
    return over ? maxLen : int(len);
}

int perRowLength(bool lessPaper, int rows, const QString& rowCountText, int base)
{
    // Ten rows with the default base of 55 give 105 mm.
    return (lessPaper ? rows : TMVarsFormat::SafeStrToInt(rowCountText)) * 5 + base;
}

int perPageTableLength(int rowsPerPage, const QMap<int, int>& k, int designLength)
{
    auto it = k.constFind(rowsPerPage);
    return it == k.constEnd() ? designLength : 4 * rowsPerPage + *it;
}

TPageFit fitPerPage(int rows, double lengthMm, double topMm, double bottomMm, double headPx, double detailPx,
                    double footPx)
{
    TPageFit fit;
    // A 140 mm page with margins of 5 and 5 has 130 * 3.77 = 490.1 pixels. With a header of 100,
    // rows of 20 and a footer of 50, 17 rows need 490 and fit.
    const double room = (lengthMm - topMm - bottomMm) * kLayoutPixelsPerMm;
    const double need = headPx + rows * detailPx + footPx;
    // The small tolerance keeps floating-point noise from rejecting a plan that fits exactly.
    if (need <= room + 1e-6) {
        fit.Rows = rows;
        return fit;
    }
    const int cut = int(std::ceil(need - room - 1e-6));
    // The cut must stay below the footer's height, so that some of the footer remains.
    if (cut <= 2 && cut < footPx) {
        fit.Rows = rows;
        fit.FooterCut = cut;
        return fit;
    }
    // In the example above, 18 rows lack 19.9 pixels, too much for the footer, and floor(340.1 /
    // 20) brings the plan to 17. A row height of zero would divide by zero, so the planned count
    // is kept.
    const int holds = detailPx > 0 ? int(std::floor((room - headPx - footPx) / detailPx + 1e-6)) : rows;
    fit.Rows = std::clamp(holds, 1, std::max(rows, 1));
    return fit;
}

int fitPlanRows(TReport& report, int rows)
{
    double head = 0, foot = 0, detail = 0;
    TReportBand* footer = nullptr;
    // Header and footer heights add up over all their bands, while the row height comes from the
    // first detail band that has one.
    for (TReportBand& b : report.Def.Bands) {
        if (b.Kind == BandKind::PageHeader || b.Kind == BandKind::ColumnHeader)
            head += b.Height;
        else if (b.Kind == BandKind::PageFooter) {
            foot += b.Height;
            if (!footer)
                footer = &b;
        } else if (b.Kind == BandKind::Detail && detail == 0)
            detail = b.Height;
    }
    const TPageSetup& page = report.Def.Page;
    const TPageFit fit = fitPerPage(rows, page.LengthMm, page.TopMarginMm, page.BottomMarginMm, head, detail, foot);
    if (fit.FooterCut > 0 && footer)
        footer->Height -= fit.FooterCut;
    return fit.Rows;
}

int singleRecordLength(double bandsPx, double topMm, double bottomMm, int maxLen)
{
    const double len = topMm + roundHalfEven(bandsPx / kLayoutPixelsPerMm) + bottomMm + 8;
    return len > maxLen ? maxLen : int(len);
}

bool handPageState(int rows, int rowsPerPage, THandPageState& state)
{
    if (rowsPerPage < 1) {
        TMVarsMsg::ShowWarning(QStringLiteral("每页打印行数必须大于0，请重新设置！"));
        return false;
    }
    state.RowsPerPage = rowsPerPage;
    state.PageCount = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
    // 25 rows at 10 a page make 3 pages and 5 blank rows. 20 rows first yield 10 blanks, reset to
    // 0 below, while an empty document keeps its 10 and prints one page of blank rows.
    state.BlankRows = rowsPerPage - rows % rowsPerPage;
    if (state.BlankRows == rowsPerPage && rows > 0)
        state.BlankRows = 0;
    return true;
}

THandPageState stretchHandFed(TReport& report, int rows, bool capped, const QStringList& subtotalLabels)
{
    for (TReportBand& b : report.Def.Bands)
        if (b.Kind == BandKind::PageFooter)
            b.Kind = BandKind::Summary;
    THandPageState s;
    s.RowsPerPage = rows;
    s.BlankRows = 0;
    s.PageCount = capped ? 2 : 1;
    if (capped)
        for (const QString& name : subtotalLabels)
            if (TReportItem* i = report.item(name))
                i->Left = -5000;
    return s;
}

void TPageSums::add(const QString& channel, int page, double value)
{
    // Pages count from 1, so page must be at least 1. Pages skipped on the way are filled with
    // zero.
    QList<double>& sums = m_sums[channel];
    if (sums.size() < page)
        sums.resize(page, 0.0);
    sums[page - 1] += value;
}

double TPageSums::page(const QString& channel, int page) const
{
    // value() does not create an entry, so an unknown channel reads as 0.
    const QList<double> sums = m_sums.value(channel);
    return page >= 1 && page <= sums.size() ? sums[page - 1] : 0.0;
}

double TPageSums::total(const QString& channel) const
{
    double t = 0;
    for (double v : m_sums.value(channel))
        t += v;
    return t;
}

int TPageSums::pages() const
{
    qsizetype n = 0;
    for (const QList<double>& s : m_sums)
        n = std::max(n, s.size());
    return int(n);
}

void sumPages(TPageSums& sums, int rowCount, int rowsPerPage,
              const QHash<QString, std::function<double(int row)>>& channels)
{
    sums.clear();
    if (rowsPerPage < 1)
        return;
    for (int row = 0; row < rowCount; ++row)
        for (auto it = channels.constBegin(); it != channels.constEnd(); ++it)
            sums.add(it.key(), row / rowsPerPage + 1, it.value()(row));
}

bool THandFeed::next(const std::function<void(int row)>& fill, const std::function<void()>& clear)
{
    // With 2 rows and 1 blank row the calls return true three times, then false.
    if (m_pos < m_rows) {
        fill(m_pos++);
        return true;
    }
    if (m_blank > 0) {
        clear();
        --m_blank;
        return true;
    }
    m_pos = 0;
    return false;
}

QString pageNumberText(int form, int page, int pages)
{
    const QString n = QString::number(page), m = QString::number(pages);
    switch (form) {
    case 2: return QStringLiteral("第 ") + n + QStringLiteral(" 页 / 共 ") + m + QStringLiteral(" 页");
    case 3: return QStringLiteral("第") + n + QLatin1Char('/') + m + QStringLiteral("页");
    case 4: return QStringLiteral("第") + n + QStringLiteral("页") + QStringLiteral("/共") + m + QStringLiteral("页");
    default: return QStringLiteral("第 ") + n + QStringLiteral(" 页");
    }
}

QString pageCountText(int pages) { return QStringLiteral("/ 共 ") + QString::number(pages) + QStringLiteral(" 页"); }

QString maskedPrice(const QString& text, TPriceRight right)
{
    // Tested first, so leaving prices out wins over the "*" of a missing right.
    if (PrnInfor.NonePrice)
        return {};
    if ((right == TPriceRight::Retail && !CurOperator.Power_P2) || (right == TPriceRight::Purchase && !CurOperator.Power_P1))
        return QStringLiteral("*");
    return text;
}

QString capitalsText(const QString& caption, double amount)
{
    return PrnInfor.NonePrice ? QString() : caption + TMVarsFormat::MoneyInCapitals(amount);
}

double TShrinkRule::size(const QString& text, double base)
{
    // Counted in bytes, so a Chinese character weighs twice a Latin one.
    const int bytes = gbk::byteLength(text);
    double s = base;
    // The last threshold exceeded wins, hence the ascending order. With steps 20 to 9 and 30 to 8,
    // 25 bytes give 9 and 35 give 8.
    for (const auto& [threshold, size] : m_steps)
        if (bytes > threshold)
            s = size;
    if (m_sticky) {
        // Zero means that no size has been reached yet; after that the size can only fall until
        // reset.
        if (m_reached > 0 && m_reached < s)
            s = m_reached;
        m_reached = s;
    }
    return s;
}

} // namespace printing
