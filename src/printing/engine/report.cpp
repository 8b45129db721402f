/*
 * Lays a report out into prepared pages: Prepare walks the data rows, or asks OnNeedData row by
 * row, and turns bands into draw operations in millimetres. A printed band starts at m_y, the
 * position down the page; valueOf gives an item's text, handlers may change it, and emitItem
 * stores the result. A page break goes through newPage, which closes the old page with its footer
 * before it clears the page sums and prints the headers. m_dataRow holds the current row and
 * doubles as a signal: below 0, finishPage takes the page for the last one.
 */
#include "printing/engine/report.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <cmath>

#include "core/globals.h"
#include "core/tmvars_format.h"
#include "printing/engine/fonts.h"
#include "printing/engine/wordart.h"

namespace printing {

namespace {

// An item left of this is moved out of the printable area: its value stays readable.
constexpr double kOutOfPageLeft = -500;

// Word art as the designer draws it at zoom 100: auto-fit fits its characters to the box,
// auto-size gives the box the rotated text's size.
void makeWordArtOp(TDrawOp& op, const TReportItem& item, const TFontSpec& font, const QString& text, QRectF box,
                   double ppm)
{
    TReportItem art = item;
    art.Text = text;
    // Auto-fit wins when both are set: the characters follow the box, so the box must not follow
    // them as well.
    const bool autoSize = art.AutoSize && !art.AutoFit;
    if (art.AutoFit)
        FitWordArtFont(art, std::nearbyint(art.Width), std::nearbyint(art.Height), 100);
    if (autoSize) {
        // With a null painter the call serves for its returned Box alone. That size is in layout
        // pixels: 377 of them at 3.77 per mm make 100 mm.
        const QSize need = DrawWordArt(nullptr, WordArtLookOf(art, font), QRect(), true, 100, art.FontWidth,
                                       art.FontHeight).Box;
        box.setSize(QSizeF(need.width() / ppm, need.height() / ppm));
    }
    op.Kind = DrawKind::WordArt;
    op.Box = box;
    op.Text = text;
    op.Font = installedFamily(font.Name);
    op.Style = quint8((font.Bold ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0));
    op.Color = font.Color;
    op.Flags = quint32(item.Alignment);
    op.PenMm = 0;
    op.Art.PixelsPerMm = ppm;
    op.Art.Angle = WordArtAngle(art.Angle);
    op.Art.FontWidth = art.FontWidth;
    op.Art.FontHeight = art.FontHeight;
    op.Art.TextStyle = quint8(std::clamp(art.TextStyle, 0, 5));
    // Clamped before the cast, which would wrap: a depth of 300 would become 44 instead of 255.
    op.Art.Depth = quint8(std::clamp(art.Depth, 0, 255));
    op.Art.Shadow = art.Shadow;
    op.Art.AutoSize = autoSize;
}

// Gives the field of a plain sum, else an empty string. SUM( [Qty] ) gives Qty; sum(a)+1 does not
// match, and valueOf then takes the whole expression for a column name.
QString sumFieldOf(const QString& expression)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*sum\s*\(\s*\[?\s*([^\]\)\s]+)\s*\]?\s*\)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(expression);
    return m.hasMatch() ? m.captured(1) : QString();
}

// At a pixel size of 100 the advance divided by 100 is the width in ems, whatever the output's
// resolution. An advance of 250 at 10 points is 25 points, and 25.4/72 turns that into 8.82 mm.
double textWidthMm(const QString& family, double points, quint8 style, const QString& text)
{
    QFont f(family);
    f.setPixelSize(100);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    return QFontMetricsF(f).horizontalAdvance(text) / 100.0 * points * 25.4 / 72.0;
}

} // namespace

int TDataRows::column(const QString& field) const
{
    const int col = int(Fields.indexOf(field));
    if (col >= 0)
        return col;
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A row out of range, an unknown field or a row shorter than Fields gives an invalid QVariant,
// which number() turns into 0 and text() into an empty string.
QVariant TDataRows::value(int row, const QString& field) const
{
    const int col = column(field);
    if (row < 0 || row >= count() || col < 0 || col >= Rows[row].size())
        return {};
    return Rows[row][col];
}

double TDataRows::number(int row, const QString& field) const { return value(row, field).toDouble(); }

QString TDataRows::text(int row, const QString& field) const { return value(row, field).toString().trimmed(); }

int TReport::PrintPositionTenthMm() const { return int(std::lround(m_y * 10)); }

TReportItem* TReport::itemAt(int bandIndex, int itemIndex)
{
    if (bandIndex < 0 || bandIndex >= Def.Bands.size())
        return nullptr;
    QList<TReportItem>& items = Def.Bands[bandIndex].Items;
    return itemIndex >= 0 && itemIndex < items.size() ? &items[itemIndex] : nullptr;
}

// The band must exist. The item goes into Def itself, so it stays for later prints of the band.
// The reference holds until the list changes again.
TReportItem& TReport::createItem(const QString& bandName, const TReportItem& item)
{
    TReportBand* b = Def.band(bandName);
    Q_ASSERT(b);
    b->Items.append(item);
    return b->Items.last();
}

// Layout pixels to mm on paper: a height of 37.7 at 3.77 pixels per mm is 10 mm, or 5 mm at a
// scale of 0.5.
double TReport::bandMm(const TReportBand& band) const { return band.Height / Def.PixelsPerMm * m_page.Scale; }

// Counts every page footer band, even one that BeforeBandPrint will hold back. ensureRoom and
// finishPage share it, so the body's limit is where the footers begin.
double TReport::footerMm() const
{
    double mm = 0;
    for (const TReportBand& b : Def.Bands)
        if (b.Kind == BandKind::PageFooter)
            mm += bandMm(b);
    return mm;
}

// Fill the op in before adding another: the list may move as it grows, and the reference with it.
TDrawOp& TReport::newOp()
{
    if (m_pages.Pages.isEmpty())
        m_pages.Pages.append(TPreparedPage());
    return m_pages.Pages.last().Ops.emplaceBack();
}

void TReport::addOp(TDrawOp&& op) { newOp() = std::move(op); }

// The layout's item changes too, so the text is there for a later Prepare. Boxes are not measured
// again. The name must not be empty, as rules and frames have an empty Name and would take the
// text too.
void TReport::SetPreparedText(const QString& item, const QString& text)
{
    if (TReportItem* i = Def.item(item))
        i->Text = text;
    for (TPreparedPage& page : m_pages.Pages)
        for (TDrawOp& op : page.Ops)
            if (op.Name == item)
                op.Text = text;
}

// Resets what an earlier run left, except m_pageSums, which newPage clears. Def is not restored:
// what handlers changed in the layout during one run is still there in the next.
void TReport::Prepare()
{
    m_pages = {};
    // Both copies are taken before BeforePrint runs, so a handler's change to Def.Page does not
    // reach this rendering. SetPaper works on m_page alone and leaves the page as asked for in the
    // other two.
    m_preparedPage = Def.Page;
    m_page = Def.Page;
    if (m_page.PaperSize != paper::Custom)
        m_page.SetPaper(m_page.PaperSize);
    const TPageSetup& p = m_page;
    m_pages.PageMm = QSizeF(p.WidthMm, p.LengthMm);
    m_pages.Landscape = p.Landscape;
    m_pages.MarginsMm[0] = p.TopMarginMm;
    m_pages.MarginsMm[1] = p.BottomMarginMm;
    m_pages.MarginsMm[2] = p.LeftMarginMm;
    m_pages.MarginsMm[3] = p.RightMarginMm;
    m_pages.Title = Def.Title;
    m_record = 0;
    m_pageNo = 0;
    m_pageOpen = false;
    m_dataRow = -1;
    m_totalSums.clear();
    m_groupSums.clear();
    m_groupValues.clear();
    if (BeforePrint)
        BeforePrint(*this);

    const bool bandDriven = Data != nullptr;
    // The first Detail band is the one used. It is looked up again for each row because handlers
    // can reach Def, and a kept pointer might no longer be valid.
    auto detailBand = [this]() -> TReportBand* {
        for (TReportBand& b : Def.Bands)
            if (b.Kind == BandKind::Detail)
                return &b;
        return nullptr;
    };
    bool any = false;
    if (bandDriven) {
        for (int r = 0; r < Data->count(); ++r) {
            if (!m_pageOpen)
                newPage();
            m_dataRow = r;
            m_record = r + 1;
            // Groups: a changed value closes the group before it and opens a new one.
            for (int bi = 0; bi < Def.Bands.size(); ++bi) {
                TReportBand& g = Def.Bands[bi];
                if (g.Kind != BandKind::GroupHeader || g.GroupField.isEmpty())
                    continue;
                // With the values A, A, B in one group band, the header prints for rows 0 and 2.
                // At row 2 the footers come first, while m_groupSums still holds A's sums. Row 0
                // finds no stored value, so it prints no footer.
                const QVariant v = Data->value(r, g.GroupField);
                if (m_groupValues.contains(g.Name) && m_groupValues.value(g.Name) == v)
                    continue;
                if (m_groupValues.contains(g.Name)) {
                    printBandsOf(BandKind::GroupFooter);
                    m_groupSums.clear();
                }
                m_groupValues.insert(g.Name, v);
                breakBefore(g);
                ensureRoom(bandMm(g));
                printBand(g);
                m_bodyOnPage = true;
            }
            if (TReportBand* d = detailBand())
                printDetail(*d);
            any = true;
        }
        if (any && !m_groupValues.isEmpty())
            printBandsOf(BandKind::GroupFooter);
    } else if (OnNeedData) {
        while (true) {
            if (!m_pageOpen)
                newPage();
            if (!OnNeedData(*this))
                break;
            ++m_record;
            if (TReportBand* d = detailBand())
                printDetail(*d);
            any = true;
        }
    }
    if (any || Def.PrintIfEmpty) {
        if (!m_pageOpen)
            newPage();
        // No row is current from here on, so finishPage below treats the page as the last and
        // LastPageFooter decides about its footer. With no rows at all, PrintIfEmpty still leads
        // here and gives a page with headers and summary.
        m_dataRow = -1;
        for (TReportBand& b : Def.Bands) {
            if (b.Kind != BandKind::Summary)
                continue;
            breakBefore(b);
            ensureRoom(bandMm(b));
            printBand(b);
        }
        finishPage();
    }
    // Page numbers and the page count are known once every page is laid out.
    const QString pages = QString::number(m_pages.count());
    // On page 2 of 5, "{page}/{pages}" becomes "2/5". Replacing "{page}" first leaves "{pages}"
    // whole, as the closing brace does not match there.
    for (int i = 0; i < m_pages.count(); ++i)
        for (TDrawOp& op : m_pages.Pages[i].Ops)
            if (op.Kind == DrawKind::Text && op.Text.contains(QLatin1Char('{')))
                op.Text.replace(QStringLiteral("{page}"), QString::number(i + 1))
                    .replace(QStringLiteral("{pages}"), pages);
    m_prepared = true;
}

// Each side that is set becomes a Line op of its own, without a name. The caller passes drawn on,
// so the frame of an item moved out of the page is not drawn either.
void TReport::addFrame(const QRectF& r, const TFrameSpec& f, double penMm, bool drawn)
{
    auto line = [&](QPointF a, QPointF b) {
        TDrawOp& op = newOp();
        op.Kind = DrawKind::Line;
        op.Box = QRectF(a, b);
        op.Color = f.Color;
        op.PenMm = penMm;
        op.Drawn = drawn;
    };
    if (f.Top)
        line(r.topLeft(), r.topRight());
    if (f.Bottom)
        line(r.bottomLeft(), r.bottomRight());
    if (f.Left)
        line(r.topLeft(), r.bottomLeft());
    if (f.Right)
        line(r.topRight(), r.bottomRight());
}

// The old page is finished first because its footer still needs m_pageSums. The bands printed here
// move m_y down from the top margin but do not set m_bodyOnPage, so a page with headers alone
// counts as empty for breakBefore.
void TReport::newPage()
{
    if (m_pageOpen)
        finishPage();
    // Pages of a report hold about as many items as the one before: room for them at once, so the
    // list is not copied as it grows.
    const qsizetype before = m_pages.Pages.isEmpty() ? 0 : m_pages.Pages.last().Ops.size();
    m_pages.Pages.append(TPreparedPage());
    m_pages.Pages.last().Ops.reserve(before + 16);
    m_pageOpen = true;
    ++m_pageNo;
    m_rowsOnPage = 0;
    m_bodyOnPage = false;
    m_pageSums.clear();
    m_y = m_page.TopMarginMm;
    if (m_pageNo > 1 || Def.FirstPageHeader)
        printBandsOf(BandKind::PageHeader);
    if (m_pageNo == 1)
        printBandsOf(BandKind::Title);
    printBandsOf(BandKind::ColumnHeader);
}

void TReport::finishPage()
{
    if (!m_pageOpen)
        return;
    m_pageOpen = false;
    const bool last = m_dataRow < 0;  // the summary has run
    if (!last || Def.LastPageFooter) {
        // On a 297 mm page with a 10 mm bottom margin and 15 mm of footers, they start at 272,
        // however far the body came.
        m_y = m_page.LengthMm - m_page.BottomMarginMm - footerMm();
        printBandsOf(BandKind::PageFooter);
    }
    const TFrameSpec& f = Def.PageFrame;
    if (f.any()) {
        const TPageSetup& p = m_page;
        const QRectF area(p.LeftMarginMm, p.TopMarginMm, p.WidthMm - p.LeftMarginMm - p.RightMarginMm,
                          p.LengthMm - p.TopMarginMm - p.BottomMarginMm);
        addFrame(area, f, f.Width / Def.PixelsPerMm, true);
    }
}

// With a limit of 272 mm and m_y at 265, a 7 mm band stays and an 8 mm band goes to a new page.
// The 1e-6 keeps rounding from pushing out a band that just fits. At the top margin a new page
// would gain nothing. The check is made once, so a band taller than the page still prints, past
// the limit.
void TReport::ensureRoom(double mm)
{
    const double limit = m_page.LengthMm - m_page.BottomMarginMm - footerMm();
    if (m_y + mm > limit + 1e-6 && m_y > m_page.TopMarginMm + 1e-6) {
        // The row is -1 in a hand-fed report and in the summary, which finishPage would read as
        // the last page; it is put back once the new page has its headers.
        const int row = m_dataRow;
        m_dataRow = std::max(row, 0);  // not the last page: its footer prints
        newPage();
        m_dataRow = row;
    }
}

// A forced break waits until a group header or detail is on the page, so it leaves no page with
// headers alone.
void TReport::breakBefore(const TReportBand& band)
{
    if (!band.ForceNewPage || !m_bodyOnPage)
        return;
    const int row = m_dataRow;
    m_dataRow = std::max(row, 0);
    newPage();
    m_dataRow = row;
}

void TReport::printDetail(TReportBand& detail)
{
    breakBefore(detail);
    // With RowsPerPage at 10, the 11th row opens a new page. A row that BeforeBandPrint held back
    // is not counted here, yet its values still go into the sums.
    if (RowsPerPage > 0 && m_rowsOnPage >= RowsPerPage) {
        const int row = m_dataRow;
        m_dataRow = std::max(row, 0);
        newPage();
        m_dataRow = row;
    }
    ensureRoom(bandMm(detail));
    if (printBand(detail)) {
        ++m_rowsOnPage;
        m_bodyOnPage = true;
    }
    // Added after the row has printed: a break above prints the old page's footer, whose sum must
    // stop at the row before. The set makes a field count once a row even when several items sum
    // it, say in the page footer and the summary.
    if (Data && m_dataRow >= 0) {
        QSet<QString> added;
        for (const TReportBand& b : Def.Bands)
            for (const TReportItem& i : b.Items) {
                const QString field = i.Kind == ItemKind::Expr ? sumFieldOf(i.Expression) : QString();
                if (field.isEmpty() || added.contains(field))
                    continue;
                added.insert(field);
                const double v = Data->number(m_dataRow, field);
                m_totalSums[field] += v;
                m_pageSums[field] += v;
                m_groupSums[field] += v;
            }
    }
}

void TReport::printBandsOf(BandKind kind)
{
    for (int i = 0; i < Def.Bands.size(); ++i)
        if (Def.Bands[i].Kind == kind)
            printBand(Def.Bands[i]);
}

QString TReport::valueOf(const TReportItem& item, const TReportBand& band) const
{
    switch (item.Kind) {
    case ItemKind::DBText:
        if (Data && m_dataRow >= 0)
            return Data->value(m_dataRow, item.Field).toString();
        return item.Text;
    case ItemKind::Expr: {
        const QString field = sumFieldOf(item.Expression);
        double v = 0;
        // The band decides how far a sum reaches. If qty is 2 and 3 on page 1 and 5 on page 2,
        // sum(qty) gives 5 in the footer of page 2 and 10 in the summary. Without a sum the
        // expression is read as a column, and an unknown one gives 0.
        if (field.isEmpty())
            v = Data && m_dataRow >= 0 ? Data->number(m_dataRow, item.Expression.trimmed()) : 0;
        else if (band.Kind == BandKind::PageFooter)
            v = m_pageSums.value(field);
        else if (band.Kind == BandKind::GroupFooter)
            v = m_groupSums.value(field);
        else
            v = m_totalSums.value(field);
        if (item.ResultType == QStringLiteral("中文"))
            return TMVarsFormat::MoneyInCapitals(v);
        return MVars ? TMVarsFormat::FormatAmt(v) : QString::number(v);
    }
    case ItemKind::SysData: {
        QString v;
        switch (item.SysData) {
        case SysDataKind::Date: v = TMVarsFormat::DateToText(QDate::currentDate()); break;
        case SysDataKind::Time: v = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); break;
        case SysDataKind::PageNumber: v = QString::number(m_pageNo); break;
        case SysDataKind::DateTime:
            v = TMVarsFormat::DateToText(QDate::currentDate()) + QLatin1Char(' ') +
                QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
            break;
        case SysDataKind::DetailNo: v = QString::number(m_record); break;
        case SysDataKind::DetailCount: v = QString::number(Data ? Data->count() : m_record); break;
        case SysDataKind::ReportTitle: v = Def.Title; break;
        }
        return item.Text + v;
    }
    case ItemKind::Shape:
    case ItemKind::Image:
    case ItemKind::DBImage:
        return {};
    default:
        return item.Text;
    }
}

bool TReport::printBand(TReportBand& band, bool)
{
    // A band held back leaves m_y where it was, so it takes no room.
    if (BeforeBandPrint && !BeforeBandPrint(*this, band))
        return false;
    const double top = m_y;
    const double ppm = Def.PixelsPerMm / m_page.Scale;
    const double x0 = m_page.LeftMarginMm;
    const double h = bandMm(band);
    if (band.Color.alpha() != 0 || band.Frame.any()) {
        const double w = m_page.WidthMm - m_page.LeftMarginMm - m_page.RightMarginMm;
        const QRectF r(x0, top, w, h);
        if (band.Color.alpha() != 0) {
            TDrawOp op;
            op.Kind = DrawKind::Rect;
            op.Box = r;
            op.Fill = band.Color;
            op.PenMm = 0;
            addOp(std::move(op));
        }
        addFrame(r, band.Frame, band.Frame.Width / ppm, true);
    }
    // Handlers may add items while the band prints: walk by index.
    for (int i = 0; i < band.Items.size(); ++i) {
        QString text = valueOf(band.Items[i], band);
        // Handlers go by name: an unnamed item (a rule, a fixed caption) takes none.
        auto named = band.Items[i].Name.isEmpty() ? ItemPrint.constEnd() : ItemPrint.constFind(band.Items[i].Name);
        if (named != ItemPrint.constEnd())
            (*named)(*this, band.Items[i], text);
        if (OnPrint)
            OnPrint(*this, band.Items[i], text);
        // Taken after the handlers: one of them may have added an item, which can move the list
        // and leave an earlier reference dangling.
        const TReportItem& item = band.Items[i];
        if (item.Visible)
            emitItem(item, band, text, top);
    }
    m_y = top + bandMm(band);
    return true;
}

void TReport::emitItem(const TReportItem& item, const TReportBand& band, const QString& text, double bandTop)
{
    // At 3.77 pixels per mm and a scale of 0.5 this is 7.54, so a Left of 37.7 lies 5 mm from the
    // margin. The margins themselves are not scaled.
    const double ppm = Def.PixelsPerMm / m_page.Scale;
    QRectF box(m_page.LeftMarginMm + item.Left / ppm, bandTop + item.Top / ppm, item.Width / ppm,
               item.Height / ppm);
    const bool drawn = item.Left > kOutOfPageLeft;
    if (item.Kind == ItemKind::Shape) {
        // Shapes are made in place: a table's rules are most of a page's items.
        auto shape = [&](DrawKind kind, const QRectF& r) {
            TDrawOp& op = newOp();
            op.Kind = kind;
            op.Box = r;
            op.Name = item.Name;
            op.Drawn = drawn;
            op.PenMm = item.PenWidth / ppm;
            op.Color = item.PenColor;
            op.Fill = item.Brush;
        };
        auto line = [&](QPointF a, QPointF b) { shape(DrawKind::Line, QRectF(a, b)); };
        switch (item.Shape) {
        case ShapeKind::Rectangle: shape(DrawKind::Rect, box); break;
        case ShapeKind::Circle: shape(DrawKind::Ellipse, box); break;
        case ShapeKind::VertLine: line({box.center().x(), box.top()}, {box.center().x(), box.bottom()}); break;
        case ShapeKind::HorzLine: line({box.left(), box.center().y()}, {box.right(), box.center().y()}); break;
        case ShapeKind::TopAndBottom:
            line(box.topLeft(), box.topRight());
            line(box.bottomLeft(), box.bottomRight());
            break;
        case ShapeKind::LeftAndRight:
            line(box.topLeft(), box.bottomLeft());
            line(box.topRight(), box.bottomRight());
            break;
        }
        return;
    }
    TDrawOp op;
    op.Name = item.Name;
    op.Drawn = drawn;
    op.PenMm = item.PenWidth / ppm;
    op.Color = item.PenColor;
    switch (item.Kind) {
    case ItemKind::Image:
    case ItemKind::DBImage: {
        QImage img;
        // A picture kept with the layout prints its own bytes; else its file.
        if (item.Kind == ItemKind::Image && !item.PictureData.isEmpty())
            img.loadFromData(item.PictureData);
        else if (item.Kind == ItemKind::Image && !item.Picture.isEmpty())
            img.load(item.Picture);
        else if (item.Kind == ItemKind::DBImage && Data && m_dataRow >= 0)
            img.loadFromData(Data->value(m_dataRow, item.Field).toByteArray());
        if (img.isNull())
            return;  // a missing picture draws nothing
        if (item.AutoSize) {
            box.setSize(QSizeF(img.width() / ppm, img.height() / ppm));
        } else if (!item.Stretch) {
            // At its own size from the box's top-left, cut at the box.
            const int w = std::min(img.width(), int(std::ceil(box.width() * ppm - 1e-9)));
            const int h = std::min(img.height(), int(std::ceil(box.height() * ppm - 1e-9)));
            if (w <= 0 || h <= 0)
                return;
            if (w < img.width() || h < img.height())
                img = img.copy(0, 0, w, h);
            box.setSize(QSizeF(w / ppm, h / ppm));
        }
        op.Kind = DrawKind::Image;
        op.Box = box;
        op.Picture = img;
        addOp(std::move(op));
        return;
    }
    default:
        break;
    }
    const TFontSpec& f = item.OwnFont ? item.Font : band.OwnFont ? band.Font : Def.Font;
    if (item.Kind == ItemKind::WordArt) {
        makeWordArtOp(op, item, f, text, box, ppm);
        addOp(std::move(op));
        return;
    }
    op.Kind = DrawKind::Text;
    op.Text = text;
    op.Font = installedFamily(f.Name);
    // The type follows Scale as the boxes do, or the text of a reduced report would outgrow them.
    op.Size = f.Size * m_page.Scale;
    op.Style = quint8((f.Bold ? 1 : 0) | (f.Italic ? 2 : 0) | (f.Underline ? 4 : 0));
    op.Color = f.Color;
    Qt::Alignment a = item.Alignment;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    op.Flags = quint32(a) | (item.WordWrap ? quint32(Qt::TextWordWrap) : 0u);
    // The edge or centre named by the alignment stays put. For a box from 10 to 50 mm and a 25 mm
    // text, right gives 25 to 50, centre 17.5 to 42.5 and left 10 to 35. A wrapping text keeps its
    // box, as it needs a width to wrap at.
    if (item.AutoSize && !item.WordWrap) {
        const double w = textWidthMm(op.Font, op.Size, op.Style, text);
        if (item.Alignment & Qt::AlignRight)
            box.setLeft(box.right() - w);
        else if (item.Alignment & Qt::AlignHCenter)
            box = QRectF(box.center().x() - w / 2, box.top(), w, box.height());
        else
            box.setWidth(w);
    }
    op.Box = box;
    if (!item.Transparent)
        op.Fill = item.Color;
    addOp(std::move(op));
    if (item.Frame.any())
        addFrame(box, item.Frame, item.Frame.Width / ppm, drawn);
}

} // namespace printing
