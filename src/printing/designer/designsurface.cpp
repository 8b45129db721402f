/*
 * Draws the layout with its selection and turns mouse presses into selecting, dragging, resizing
 * and placing items. Items are stored in unscaled pixels relative to their band; BandRect and
 * ItemRect multiply by scale() for the screen, and the mouse code divides by it. A press records
 * the held items, moves only change m_way, and the release writes the result as one undo step
 * through DesignDoc::Change. Painting asks shownRect for the places, so held items appear where
 * they would land while the layout itself is still untouched.
 */
#include "printing/designer/designsurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "printing/designer/designgeometry.h"
#include "printing/designer/tqrlabel2.h"

namespace printing::designer {

namespace {

// The scroll ranges of the designer: the surface is at least this large, the page larger still.
constexpr int kSurfaceWidth = 5000;
constexpr int kSurfaceHeight = 2000;
constexpr double kHandle = 6;  // grab handle, surface pixels

// Chooses the font by the same order as ItemFont and is used for the text colour, which a QFont
// does not carry. The two must stay in step.
const TFontSpec& fontSpecOf(const TReportDef& def, const TReportBand& band, const TReportItem& item)
{
    return item.OwnFont ? item.Font : band.OwnFont ? band.Font : def.Font;
}

// The order is relied on by heldRect: 0 to 3 are the corners clockwise from the top left, 4 to 7
// the middles of the top, right, bottom and left sides.
QList<QPointF> handlePoints(const QRectF& r)
{
    const double cx = r.center().x(), cy = r.center().y();
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(),
            {cx, r.top()}, {r.right(), cy}, {cx, r.bottom()}, {r.left(), cy}};
}

QRectF handleBox(const QPointF& c) { return {c.x() - kHandle / 2, c.y() - kHandle / 2, kHandle, kHandle}; }

void drawFrameSides(QPainter& p, const TFrameSpec& f, const QRectF& r, double scale)
{
    if (!f.any())
        return;
    // Never thinner than one pixel, so a frame of width 1 stays visible at a scale of 0.5.
    p.setPen(QPen(f.Color, std::max(1.0, f.Width * scale)));
    if (f.Top)
        p.drawLine(r.topLeft(), r.topRight());
    if (f.Bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.Left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.Right)
        p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

// The document is kept by reference and must outlive the surface's use of it.
DesignSurface::DesignSurface(DesignDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("DesignSurface"));
    // Without tracking, move events arrive only while a button is held, which is all that dragging
    // needs.
    setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);
    fitSize();
    // A change may alter the page size, so the widget is fitted again; a new selection needs only
    // a repaint.
    connect(&m_doc, &DesignDoc::changed, this, [this] {
        fitSize();
        update();
    });
    connect(&m_doc, &DesignDoc::selectionChanged, this, qOverload<>(&QWidget::update));
}

DesignSurface::~DesignSurface() = default;

void DesignSurface::SetZoom(int percent)
{
    // The lower bound keeps the zoom above zero, as setWay and place divide by scale().
    m_zoom = std::clamp(percent, 1, 1000);
    fitSize();
    update();
}

// The tool waits for the next left press inside a band; place disarms it once the item is made.
void DesignSurface::ArmInsert(ItemKind kind) { m_armed = kind; }

void DesignSurface::fitSize()
{
    const QRectF page = PageRect();
    // The page is followed by 20 spare pixels. A page ending at 793.7 asks for 814 and the width
    // stays 5000; only past 4980 does the surface grow. Without a layout the minimum applies.
    const QSize size(std::max(kSurfaceWidth, int(std::ceil(page.right())) + 20),
                     std::max(kSurfaceHeight, int(std::ceil(page.bottom())) + 20));
    if (size != this->size())
        resize(size);
}

QRectF DesignSurface::PageRect() const
{
    if (!m_doc.HasLayout())
        return {};
    const QSizeF page = PageSizePx(m_doc.Def());
    return {0, 0, page.width() * scale(), page.height() * scale()};
}

// In unscaled pixels: the top margin plus the heights of the bands above. With a margin of 10 mm
// at 3.77 px/mm and a first band 40 high, band 1 starts at 77.7.
double DesignSurface::bandTop(int band) const
{
    const TReportDef& def = m_doc.Def();
    double top = def.Page.TopMarginMm * def.PixelsPerMm;
    for (int b = 0; b < band && b < def.Bands.size(); ++b)
        top += def.Bands[b].Height;
    return top;
}

// An index outside the layout gives an empty rectangle, which contains no point.
QRectF DesignSurface::BandRect(int band) const
{
    const TReportDef& def = m_doc.Def();
    if (band < 0 || band >= def.Bands.size())
        return {};
    return {def.Page.LeftMarginMm * def.PixelsPerMm * scale(), bandTop(band) * scale(), BandWidthPx(def) * scale(),
            def.Bands[band].Height * scale()};
}

QRectF DesignSurface::ItemRect(int band, const TReportItem& item) const
{
    const QRectF b = BandRect(band);
    return {b.left() + item.Left * scale(), b.top() + item.Top * scale(), item.Width * scale(), item.Height * scale()};
}

QRectF DesignSurface::ItemRect(const QString& name) const
{
    const TReportItem* item = m_doc.Item(name);
    return item ? ItemRect(m_doc.BandOf(name), *item) : QRectF();
}

// A point on the edge two bands share counts for the upper one, which is tested first.
int DesignSurface::BandAt(const QPointF& p) const
{
    if (!m_doc.HasLayout())
        return -1;
    for (int b = 0; b < m_doc.Def().Bands.size(); ++b)
        if (BandRect(b).contains(p))
            return b;
    return -1;
}

// Each item is widened by one screen pixel on all sides, so that thin lines can still be hit.
QString DesignSurface::ItemAt(const QPointF& p) const
{
    if (!m_doc.HasLayout())
        return {};
    const auto& bands = m_doc.Def().Bands;
    // The last band's items and the last item of a band are drawn last, so they are on top.
    for (int b = int(bands.size()) - 1; b >= 0; --b)
        for (int i = int(bands[b].Items.size()) - 1; i >= 0; --i)
            if (ItemRect(b, bands[b].Items[i]).adjusted(-1, -1, 1, 1).contains(p))
                return bands[b].Items[i].Name;
    return {};
}

// Returns the handle's index in handlePoints and sets name only on a hit. Corners are tested
// before side middles, so they win where the boxes of a small item overlap.
int DesignSurface::handleAt(const QPointF& p, QString& name) const
{
    for (const QString& n : m_doc.Selection()) {
        if (m_doc.IsBand(n))
            continue;
        const QList<QPointF> points = handlePoints(ItemRect(n));
        for (int h = 0; h < points.size(); ++h)
            if (handleBox(points[h]).adjusted(-1, -1, 1, 1).contains(p)) {
                name = n;
                return h;
            }
    }
    return -1;
}

// Begins a drag or resize by noting each named item's start rectangle and its band and item index.
// Names of bands or of missing items match nothing, and when none is left the result is false and
// no gesture starts.
bool DesignSurface::hold(const QStringList& names)
{
    m_held.clear();
    m_heldIndex.clear();
    // A way left from the last gesture would make the items jump before the mouse moves.
    m_way = QPointF();
    const auto& bands = m_doc.Def().Bands;
    for (int b = 0; b < bands.size(); ++b)
        for (int i = 0; i < bands[b].Items.size(); ++i) {
            const TReportItem& it = bands[b].Items[i];
            if (names.contains(it.Name))
            {
                m_heldIndex.insert(it.Name, int(m_held.size()));
                m_held.append({it.Name, b, i, QRectF(it.Left, it.Top, it.Width, it.Height)});
            }
        }
    return !m_held.isEmpty();
}

// Tries the armed tool first, then the handles, the items and last the bands.
void DesignSurface::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_doc.HasLayout())
        return;
    const QPointF pos = event->position();
    m_pressPos = pos;
    m_mode = Mode::None;
    if (m_armed) {
        place(pos);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    QString grabbed;
    // Handles come before items because they stick out of their item and may lie over a neighbour.
    // Shift skips them, so a shifted press on a handle can still toggle the item below it.
    if (!shift && (m_handle = handleAt(pos, grabbed)) >= 0) {
        // Only the grabbed item is resized, even when several are selected.
        if (hold({grabbed}))
            m_mode = Mode::Resize;
        return;
    }
    const QString item = ItemAt(pos);
    if (!item.isEmpty()) {
        if (shift) {
            m_doc.ToggleSelected(item);
            return;
        }
        // Pressing an item that is already selected keeps the whole selection, so that the group
        // can be dragged together.
        if (!m_doc.Selection().contains(item))
            m_doc.Select({item});
        if (hold(m_doc.Selection()))
            m_mode = Mode::Drag;
        return;
    }
    const int band = BandAt(pos);
    if (band < 0)
        m_doc.UnselectAll();
    else if (shift)
        m_doc.ToggleSelected(m_doc.Def().Bands[band].Name);
    else
        m_doc.Select({m_doc.Def().Bands[band].Name});
}

void DesignSurface::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_mode != Mode::None)
        setWay(event->position());
}

void DesignSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_mode == Mode::None)
        return;
    // The release point may differ from the last move, so it is taken in first. commitHeld needs
    // m_mode and m_held, which are therefore cleared only after it.
    setWay(event->position());
    commitHeld();
    m_mode = Mode::None;
    m_held.clear();
    m_heldIndex.clear();
    update();
}

// Measured from the press point, not from the last move, so rounding does not add up. The way is
// in whole layout pixels: 25 screen pixels at a scale of 2 make 12.5, rounded to 13.
void DesignSurface::setWay(const QPointF& pos)
{
    const QPointF way(std::round((pos.x() - m_pressPos.x()) / scale()), std::round((pos.y() - m_pressPos.y()) / scale()));
    if (way == m_way)
        return;
    m_way = way;
    // The layout changes once, when the mouse is let go; until then the held items are drawn
    // where they would go.
    update();
}

// Gives the place a held item would take, in band pixels, for both the preview and the commit; the
// two agree because they share it.
QRectF DesignSurface::heldRect(const Held& h) const
{
    const double dx = m_way.x(), dy = m_way.y();
    if (m_mode == Mode::Drag) {
        const double width = BandWidthPx(m_doc.Def());
        const double height = m_doc.Def().Bands[h.band].Height;
        // Each item is kept inside its own band by itself. In a band 700 wide, an item 60 wide at
        // 620 moved by 50 stops at 640, not 670. An item wider than the band goes to 0.
        return {std::clamp(h.start.left() + dx, 0.0, std::max(0.0, width - h.start.width())),
                std::clamp(h.start.top() + dy, 0.0, std::max(0.0, height - h.start.height())), h.start.width(),
                h.start.height()};
    }
    // A handle moves only the sides it touches, and the opposite side stops it one pixel short.
    // With sides at 10 and 70, dragging the left one by 80 leaves it at 69, so the width is 1.
    double l = h.start.left(), t = h.start.top(), r = h.start.right(), b = h.start.bottom();
    if (m_handle == 0 || m_handle == 3 || m_handle == 7)
        l = std::min(l + dx, r - 1);
    if (m_handle == 1 || m_handle == 2 || m_handle == 5)
        r = std::max(r + dx, l + 1);
    if (m_handle == 0 || m_handle == 1 || m_handle == 4)
        t = std::min(t + dy, b - 1);
    if (m_handle == 2 || m_handle == 3 || m_handle == 6)
        b = std::max(b + dy, t + 1);
    // Only the left and top are held at the band's edge; the right and bottom may pass it.
    return QRectF(QPointF(std::max(0.0, l), std::max(0.0, t)), QPointF(r, b));
}

// Matches held items by name and falls back to the stored place for the others.
QRectF DesignSurface::shownRect(int band, const TReportItem& item) const
{
    if (m_mode != Mode::None)
        if (const auto held = m_heldIndex.constFind(item.Name); held != m_heldIndex.cend()) {
            const QRectF r = heldRect(m_held[*held]);
            const QRectF b = BandRect(band);
            return {b.left() + r.left() * scale(), b.top() + r.top() * scale(), r.width() * scale(), r.height() * scale()};
        }
    return ItemRect(band, item);
}

void DesignSurface::commitHeld()
{
    QList<QRectF> places;
    bool changes = false;
    for (const Held& h : std::as_const(m_held)) {
        places << heldRect(h);
        changes = changes || places.last() != h.start;
    }
    // No step is recorded when each held item ends where it began, as after a click on an item
    // lying within its band.
    if (!changes)
        return;
    m_doc.Change(m_mode == Mode::Drag ? QStringLiteral("移动") : QStringLiteral("改变大小"), [&](TReportDef& def) {
        for (int i = 0; i < m_held.size(); ++i) {
            // The indexes date from the press, so nothing may add, remove or reorder items before
            // the release.
            TReportItem& it = def.Bands[m_held[i].band].Items[m_held[i].index];
            it.Left = places[i].left();
            it.Top = places[i].top();
            it.Width = places[i].width();
            it.Height = places[i].height();
        }
    }, m_mode == Mode::Drag ? DragMergeId : ResizeMergeId);
    // Closes the step; otherwise the next drag, which carries the same merge id, would join it and
    // one undo would take back both.
    m_doc.EndMerge();
}

void DesignSurface::place(const QPointF& pos)
{
    const int band = BandAt(pos);
    if (band < 0)
        return;  // beside every band: nothing is placed, the tool stays armed
    const ItemKind kind = *m_armed;
    const QString name = m_doc.UniqueName(DesignDoc::NameBase(kind));
    const QRectF b = BandRect(band);
    TReportItem item = kind == ItemKind::WordArt ? TQRLabel2::Create(name) : makeItem(kind, name, 0, 0, 60, 17);
    item.Name = name;
    // From screen to band pixels: with the band's left at 38, a press at 138 and a scale of 2
    // gives 50.
    item.Left = std::round((pos.x() - b.left()) / scale());
    item.Top = std::round((pos.y() - b.top()) / scale());
    // Runs before the item joins the layout, so the callback cannot look it up by name yet.
    if (OnItemAdded)
        OnItemAdded(item, m_doc.Def().Bands[band]);
    m_armed.reset();
    m_doc.Change(QStringLiteral("插入 ") + name, [&](TReportDef& def) { def.Bands[band].Items.append(item); });
    m_doc.EndMerge();
    // Selected after the step, so undo does not return to a selection naming the removed item. The
    // signal comes last, when the item is both in the layout and selected.
    m_doc.Select({name});
    emit itemAdded(name);
}

// Cached by item name but checked against the bytes, so a new picture under an old name is decoded
// again. Data that cannot be decoded is kept as a null image and not retried until it changes.
const QImage& DesignSurface::pictureOf(const TReportItem& item)
{
    auto& cached = m_pictures[item.Name];
    // Decoded once per picture, not on every paint.
    if (cached.first != item.PictureData) {
        cached.first = item.PictureData;
        cached.second = QImage::fromData(item.PictureData);
    }
    return cached.second;
}

void DesignSurface::paintItem(QPainter& p, const TReportBand& band, const TReportItem& item, const QRectF& r)
{
    const TReportDef& def = m_doc.Def();
    const double s = scale();
    switch (item.Kind) {
    case ItemKind::Shape: {
        p.setPen(QPen(item.PenColor, std::max(1.0, item.PenWidth * s)));
        p.setBrush(item.Brush);
        const double cx = r.center().x(), cy = r.center().y();
        switch (item.Shape) {
        case ShapeKind::Rectangle: p.drawRect(r); break;
        case ShapeKind::Circle: p.drawEllipse(r); break;
        case ShapeKind::VertLine: p.drawLine(QPointF(cx, r.top()), QPointF(cx, r.bottom())); break;
        case ShapeKind::HorzLine: p.drawLine(QPointF(r.left(), cy), QPointF(r.right(), cy)); break;
        case ShapeKind::TopAndBottom:
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        case ShapeKind::LeftAndRight:
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.drawLine(r.topRight(), r.bottomRight());
            break;
        }
        // The painter goes on to other items and bands, whose plain outlines would otherwise be
        // filled with this brush.
        p.setBrush(Qt::NoBrush);
        return;
    }
    case ItemKind::Image: {
        const QImage& img = pictureOf(item);
        // Without a readable picture a dotted box with the item's name marks the place.
        if (img.isNull()) {
            p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, item.Name);
        } else if (item.Stretch) {
            p.drawImage(r, img);
        } else {
            p.save();
            p.setClipRect(r);
            // Unstretched, one image pixel covers one layout pixel, and the clip cuts off what
            // exceeds the item.
            p.drawImage(QRectF(r.topLeft(), QSizeF(img.size()) * s), img);
            p.restore();
        }
        drawFrameSides(p, item.Frame, r, s);
        return;
    }
    case ItemKind::DBImage:
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, item.Field.isEmpty() ? item.Name : item.Field);
        drawFrameSides(p, item.Frame, r, s);
        return;
    case ItemKind::WordArt: {
        TReportItem copy = item;
        p.save();
        // Word art draws from the origin and is given the zoom itself, so the painter is moved but
        // not scaled.
        p.translate(r.topLeft());
        TQRLabel2(copy).Paint(p, m_zoom);
        p.restore();
        return;
    }
    default: break;
    }
    if (!item.Transparent)
        p.fillRect(r, item.Color);
    p.setFont(ItemFont(def, band, item, m_zoom));
    p.setPen(fontSpecOf(def, band, item).Color);
    Qt::Alignment align = item.Alignment;
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignTop;
    p.drawText(r, int(align) | (item.WordWrap ? Qt::TextWordWrap : 0), item.Text);
    drawFrameSides(p, item.Frame, r, s);
}

// Paints from back to front: grey ground, page, then each band followed by its items, and the
// selection marks last so that no band covers them.
void DesignSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(128, 128, 128));
    if (!m_doc.HasLayout())
        return;
    const TReportDef& def = m_doc.Def();
    const double s = scale();
    const QRectF page = PageRect();
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(page);
    QFont caption = font();
    caption.setPixelSize(std::max(6, int(std::lround(9 * s))));
    for (int b = 0; b < def.Bands.size(); ++b) {
        const TReportBand& band = def.Bands[b];
        const QRectF r = BandRect(b);
        // The margin of 4 leaves room for pen widths that reach beyond the rectangle.
        if (!event->region().intersects(r.toAlignedRect().adjusted(-4, -4, 4, 4)))
            continue;
        if (band.Color.alpha() > 0)
            p.fillRect(r, band.Color);
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
        p.drawRect(r);
        p.setFont(caption);
        p.drawText(r.adjusted(2, 0, -2, -1), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("%1  %2").arg(band.Name).arg(band.Height));
        drawFrameSides(p, band.Frame, r, s);
        for (const TReportItem& item : band.Items)
            if (item.Visible) {
                const QRectF ir = shownRect(b, item);
                if (event->region().intersects(ir.toAlignedRect().adjusted(-4, -4, 4, 4)))
                    paintItem(p, band, item, ir);
            }
    }
    for (const QString& n : m_doc.Selection()) {
        // Bands are looked up first and get a solid blue outline without handles, as they cannot
        // be resized here.
        if (const int b = [&] {
                for (int i = 0; i < def.Bands.size(); ++i)
                    if (def.Bands[i].Name == n)
                        return i;
                return -1;
            }();
            b >= 0) {
            p.setPen(QPen(Qt::blue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(BandRect(b));
            continue;
        }
        const int b = m_doc.BandOf(n);
        // Item is dereferenced only after BandOf has found the name; a selected name that is not
        // in the layout yields a null rectangle and is skipped.
        const QRectF r = b < 0 ? QRectF() : shownRect(b, *m_doc.Item(n));
        if (r.isNull())
            continue;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        // The same points and boxes that handleAt tests, so what is drawn is what can be grabbed.
        for (const QPointF& h : handlePoints(r))
            p.fillRect(handleBox(h), Qt::black);
    }
}

} // namespace printing::designer
