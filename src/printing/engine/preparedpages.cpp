#include "printing/engine/preparedpages.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVarLengthArray>

#include "printing/engine/wordart.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace printing {

namespace {

const char kPageFileMagic[] = "PRADOMI-QRP";
constexpr qint32 kPageFileVersion = 2;

// Version 1 files have no word art; version 2 adds its drawing to every operation.
constexpr qint32 kFirstPageFileVersion = 1;

void writeOp(QDataStream& s, const TDrawOp& op)
{
    s << quint8(op.Kind) << op.Box << op.Name << op.Text << op.Font << op.Size << op.Style << op.Flags << op.Color
      << op.Fill << op.PenMm << op.Drawn << op.Picture;
    const TWordArtOp& a = op.Art;
    s << a.PixelsPerMm << qint32(a.Angle) << qint32(a.FontWidth) << qint32(a.FontHeight) << a.TextStyle << a.Depth
      << a.Shadow << a.AutoSize;
}
void readOp(QDataStream& s, TDrawOp& op, qint32 version)
{
    quint8 kind = 0;
    s >> kind >> op.Box >> op.Name >> op.Text >> op.Font >> op.Size >> op.Style >> op.Flags >> op.Color >> op.Fill >>
        op.PenMm >> op.Drawn >> op.Picture;
    op.Kind = DrawKind(kind);
    if (version < 2)
        return;
    TWordArtOp& a = op.Art;
    qint32 angle = 0, width = 0, height = 0;
    s >> a.PixelsPerMm >> angle >> width >> height >> a.TextStyle >> a.Depth >> a.Shadow >> a.AutoSize;
    a.Angle = angle;
    a.FontWidth = width;
    a.FontHeight = height;
    if (kind > quint8(DrawKind::WordArt) || !(a.PixelsPerMm > 0))
        s.setStatus(QDataStream::ReadCorruptData);
}

// Advances of a font at 100 pixels, per family and style (widths grow with the size). A report
// repeats most of its texts, so their widths are kept.
struct TTextMeasure {
    QFontMetricsF Metrics;
    QHash<QString, qreal> Widths;
    qreal width(const QString& text)
    {
        auto it = Widths.constFind(text);
        if (it != Widths.constEnd())
            return *it;
        if (Widths.size() > 20000)
            Widths.clear();
        return Widths.insert(text, Metrics.horizontalAdvance(text)).value();
    }
};

TTextMeasure& measureOf(const QString& family, quint8 style)
{
    static QHash<QString, TTextMeasure> cache;
    const QString key = family + QLatin1Char('/') + QString::number(style & 3);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f(family);
        f.setPixelSize(100);
        f.setBold(style & 1);
        f.setItalic(style & 2);
        it = cache.insert(key, TTextMeasure{QFontMetricsF(f), {}});
    }
    return *it;
}

} // namespace

QString ShownText(const TDrawOp& op)
{
    if (op.Text.isEmpty() || op.Box.width() <= 0 || (op.Flags & (Qt::TextWordWrap | Qt::TextDontClip)) ||
        op.Text.contains(QLatin1Char('\n')))
        return op.Text;
    TTextMeasure& measure = measureOf(op.Font, op.Style);
    const QFontMetricsF& fm = measure.Metrics;
    const double mmPerUnit = op.Size * 25.4 / 72.0 / 100.0;
    constexpr double kSlackMm = 0.01;
    const double room = op.Box.width() + kSlackMm;
    // Most texts are far shorter than their box.
    if (op.Text.size() * fm.maxWidth() * mmPerUnit <= room || measure.width(op.Text) * mmPerUnit <= room)
        return op.Text;
    QList<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, op.Text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        ends << at;
    // The longest run of whole characters that fits.
    qsizetype lo = 0, hi = ends.size() - 1, best = 0;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (fm.horizontalAdvance(op.Text.left(ends[mid])) * mmPerUnit <= room) {
            best = ends[mid];
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return op.Text.left(best);
}

QStringList TPreparedPages::texts(int page, const QString& name) const
{
    QStringList out;
    if (page < 1 || page > count())
        return out;
    for (const TDrawOp& op : Pages[page - 1].Ops)
        if ((op.Kind == DrawKind::Text || op.Kind == DrawKind::WordArt) && op.Name == name)
            out << op.Text;
    return out;
}

QString TPreparedPages::text(int page, const QString& name) const
{
    const QStringList t = texts(page, name);
    return t.isEmpty() ? QString() : t.first();
}

bool TPreparedPages::operator==(const TPreparedPages& o) const
{
    return PageMm == o.PageMm && Landscape == o.Landscape && Title == o.Title && Pages == o.Pages &&
           std::equal(std::begin(MarginsMm), std::end(MarginsMm), std::begin(o.MarginsMm));
}

bool TPreparedPages::save(QIODevice& out) const
{
    QDataStream s(&out);
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData(kPageFileMagic, sizeof kPageFileMagic);
    s << kPageFileVersion << PageMm << Landscape << Title;
    for (double m : MarginsMm)
        s << m;
    s << qint32(Pages.size());
    for (const TPreparedPage& p : Pages) {
        s << qint32(p.Ops.size());
        for (const TDrawOp& op : p.Ops)
            writeOp(s, op);
    }
    return s.status() == QDataStream::Ok;
}

bool TPreparedPages::load(QIODevice& in, QString& error)
{
    QDataStream s(&in);
    s.setVersion(QDataStream::Qt_6_4);
    char magic[sizeof kPageFileMagic] = {};
    qint32 version = 0;
    if (s.readRawData(magic, sizeof magic) != int(sizeof magic) || memcmp(magic, kPageFileMagic, sizeof magic) != 0) {
        error = QStringLiteral("不是打印页面文件");
        return false;
    }
    TPreparedPages r;
    qint32 pages = 0;
    s >> version >> r.PageMm >> r.Landscape >> r.Title;
    for (double& m : r.MarginsMm)
        s >> m;
    s >> pages;
    if (version < kFirstPageFileVersion || version > kPageFileVersion || pages < 0 || s.status() != QDataStream::Ok) {
        error = QStringLiteral("打印页面文件已损坏或版本不符");
        return false;
    }
    for (qint32 i = 0; i < pages && s.status() == QDataStream::Ok; ++i) {
        TPreparedPage p;
        qint32 ops = 0;
        s >> ops;
        for (qint32 j = 0; j < ops && s.status() == QDataStream::Ok; ++j) {
            TDrawOp op;
            readOp(s, op, version);
            p.Ops.append(op);
        }
        r.Pages.append(p);
    }
    if (s.status() != QDataStream::Ok) {
        error = QStringLiteral("打印页面文件已损坏或版本不符");
        return false;
    }
    *this = r;
    return true;
}

namespace {

// Table rules come as one short segment per cell and row; drawn one by one they are most of a
// PDF page's cost. Axis-parallel lines of one pen that touch or overlap on the same x (or y) are
// drawn as one line: the printed page looks the same. Lines under a filled box keep their own
// order, so a page with fills is drawn as listed.
struct TRuleSegment {
    bool Vertical;
    double At;  // x of a vertical, y of a horizontal line (mm)
    QRgb Color;
    double PenMm;
    double From, To;  // along the line (mm)
    bool operator<(const TRuleSegment& o) const
    {
        return std::tie(Vertical, At, Color, PenMm, From, To) < std::tie(o.Vertical, o.At, o.Color, o.PenMm, o.From, o.To);
    }
    bool sameLine(const TRuleSegment& o) const
    {
        return Vertical == o.Vertical && At == o.At && Color == o.Color && PenMm == o.PenMm;
    }
};

bool pageHasFills(const TPreparedPage& page)
{
    for (const TDrawOp& op : page.Ops)
        if (op.Drawn && (op.Fill.alpha() != 0 || op.Kind == DrawKind::Image))
            return true;
    return false;
}

bool mergeableRule(const TDrawOp& op)
{
    return op.Kind == DrawKind::Line && op.PenMm > 0 && (op.Box.width() == 0 || op.Box.height() == 0);
}

} // namespace

// A text laid out once in one font: its glyphs from the line's origin, and the measures by which
// drawText places the line in its box.
struct TLaidText {
    QList<QGlyphRun> Runs;
    double Width = 0;    // natural width: with the height, the line's bounds
    double Advance = 0;  // the line's advance: its horizontal place
    double Height = 0;   // ascent + descent
    QRectF Ink;          // the glyphs' ink from the line's origin; null: the line's bounds decide
    bool Plain = false;  // one left-to-right line: drawn from its glyphs; otherwise by drawText
};

struct TPagePainter::TLaidTexts {
    QHash<QString, QHash<QString, TLaidText>> ByFont;
    QHash<QString, TLaidText>* Current = nullptr;  // the painter's font; null: it has decorations
    bool Untransformed = true;  // the page is drawn as the device lays it (the compared case)
};

namespace {

// drawText takes the box's alignment flags only: wrapping, tabs, mnemonics and justification go
// through drawText itself.
constexpr quint32 kPlacingFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom |
                                  Qt::AlignVCenter;

// A left-to-right text that drawText lays out as it stands, on one line: no line breaks, tabs,
// length variants, and no trailing blank (whose width drawText counts by its own rule).
bool plainText(const QString& text)
{
    if (text.isEmpty() || text.back().isSpace() || text.isRightToLeft())
        return false;
    for (QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

TLaidText layOut(QPainter& painter, const QString& text)
{
    TLaidText t;
    if (!plainText(text))
        return t;
    // As drawText lays out a single line: the painter's direction, aligned left, an unbounded width.
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // the glyphs stay shaped for glyphRuns()
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return t;
    t.Runs = line.glyphRuns();
    for (const QGlyphRun& run : std::as_const(t.Runs))
        if (run.flags() & QGlyphRun::RightToLeft)
            return TLaidText();
    t.Width = line.naturalTextWidth();
    t.Advance = line.horizontalAdvance();
    t.Height = line.ascent() + line.descent();
    t.Plain = true;
    // A synthesized bold, slant or stretch is painted beyond the glyphs' own bounds: such fonts
    // keep the line's bounds.
    const QFont& font = painter.font();
    if (font.bold() || font.style() != QFont::StyleNormal ||
        (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched))
        return t;
    for (const QGlyphRun& run : std::as_const(t.Runs)) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            t.Ink |= raw.boundingRect(glyphs[i]).translated(positions[i]);
    }
    // A dot to spare for the rounding of the glyphs' bounds.
    if (!t.Ink.isNull())
        t.Ink.adjust(-1, -1, 1, 1);
    return t;
}

// Text positions are kept in 64ths of a dot, cut toward zero: the line's origin is put on that
// grid first, so that each glyph lands where drawText puts it.
double onTextGrid(double v) { return std::trunc(v * 64) / 64; }

} // namespace

TPagePainter::TPagePainter(QPainter& painter, double dotsPerMm) : m_painter(painter), m_dotsPerMm(dotsPerMm)
{
    // Picture and raster devices (preview, PNG) keep drawText: a recorded picture stores the
    // characters, which glyphs do not carry.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf &&
        painter.layoutDirection() != Qt::RightToLeft)
        m_texts = std::make_unique<TLaidTexts>();
}

TPagePainter::~TPagePainter() = default;

bool TPagePainter::drawLaidOut(const QRectF& r, quint32 flags, const QString& text)
{
    if (!m_texts || !m_texts->Current || !m_texts->Untransformed || (flags & ~kPlacingFlags))
        return false;
    auto it = m_texts->Current->constFind(text);
    if (it == m_texts->Current->constEnd())
        it = m_texts->Current->insert(text, layOut(m_painter, text));
    const TLaidText& t = *it;
    if (!t.Plain)
        return false;
    double yoff = 0, boundsX = 0, xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - t.Height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - t.Height) / 2;
    if (flags & Qt::AlignRight) {
        boundsX = r.width() - t.Width;
        xoff = r.width() - t.Advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsX = (r.width() - t.Width) / 2;
        xoff = (r.width() - t.Advance) / 2;
    }
    const QPointF origin(onTextGrid(r.x() + xoff), onTextGrid(r.y() + yoff));
    // A text larger than its box is cut at the box, as drawText cuts it; a cut that takes no ink
    // is left out, since each clip costs the PDF a saved and restored graphics state.
    const bool clip = !r.contains(QRectF(r.x() + boundsX, r.y() + yoff, t.Width, t.Height)) &&
                      (t.Ink.isNull() || !r.contains(t.Ink.translated(origin)));
    if (clip) {
        m_painter.save();
        m_painter.setClipRect(r, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : t.Runs)
        m_painter.drawGlyphRun(origin, run);
    if (clip)
        m_painter.restore();
    return true;
}

namespace {

// Word art is drawn in the layout's pixels at zoom 100, scaled to the device, so that its steps
// and shadow keep their size on every output. The painter's pen and font come back as they were.
void paintWordArt(QPainter& painter, const TDrawOp& op, double dotsPerMm)
{
    const TWordArtOp& a = op.Art;
    if (op.Text.isEmpty() || !(a.PixelsPerMm > 0))
        return;
    TWordArtLook look;
    look.Caption = op.Text;
    look.Family = op.Font;
    look.Bold = op.Style & 1;
    look.Italic = op.Style & 2;
    look.Underline = op.Style & 4;
    look.Color = op.Color;
    look.Angle = a.Angle;
    look.TextStyle = a.TextStyle;
    look.Depth = a.Depth;
    look.Shadow = a.Shadow;
    look.Alignment = Qt::Alignment(int(op.Flags));
    const QRect rect(0, 0, qRound(op.Box.width() * a.PixelsPerMm), qRound(op.Box.height() * a.PixelsPerMm));
    painter.save();
    painter.translate(op.Box.left() * dotsPerMm, op.Box.top() * dotsPerMm);
    painter.scale(dotsPerMm / a.PixelsPerMm, dotsPerMm / a.PixelsPerMm);
    DrawWordArt(&painter, look, rect, a.AutoSize, 100, a.FontWidth, a.FontHeight);
    painter.restore();
}

} // namespace

void paintPage(QPainter& painter, const TPreparedPage& page, double dotsPerMm)
{
    TPagePainter(painter, dotsPerMm).paint(page);
}

void TPagePainter::paint(const TPreparedPage& page)
{
    QPainter& painter = m_painter;
    const double dotsPerMm = m_dotsPerMm;
    if (m_texts)
        m_texts->Untransformed = painter.worldTransform().isIdentity();
    auto box = [dotsPerMm](const QRectF& r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    const bool mergeRules = !pageHasFills(page);
    // On the stack: a heap block taken and freed for every page lets glibc trim the heap and map
    // it again, which costs more than the rules themselves.
    QVarLengthArray<TRuleSegment, 512> rules;
    // Pen and brush are set only when they change (each change is a new graphics state in a PDF).
    bool penSet = false;
    QColor penColor;
    double penMm = -1;
    bool brushSet = false;
    QColor brushColor;
    auto usePen = [&](const QColor& color, double mm) {
        if (penSet && color == penColor && mm == penMm)
            return;
        if (mm > 0) {
            QPen pen(color);
            pen.setWidthF(mm * dotsPerMm);
            painter.setPen(pen);
        } else {
            painter.setPen(QPen(Qt::NoPen));
        }
        penSet = true;
        penColor = color;
        penMm = mm;
    };
    auto useBrush = [&](const QColor& fill) {
        if (brushSet && fill == brushColor)
            return;
        painter.setBrush(fill.alpha() != 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
        brushSet = true;
        brushColor = fill;
    };
    // Fonts are set only when they change: most texts of a page share one.
    const TDrawOp* fontOf = nullptr;
    for (const TDrawOp& op : page.Ops) {
        if (!op.Drawn)
            continue;
        switch (op.Kind) {
        case DrawKind::Text: {
            if (op.Text.isEmpty())
                break;
            if (!fontOf || fontOf->Font != op.Font || fontOf->Size != op.Size || fontOf->Style != op.Style) {
                QFont font(op.Font);
                // Point sizes against the device's own resolution: mm * dots per mm.
                font.setPixelSize(qMax(1, qRound(op.Size * 25.4 / 72.0 * dotsPerMm)));
                font.setBold(op.Style & 1);
                font.setItalic(op.Style & 2);
                font.setUnderline(op.Style & 4);
                painter.setFont(font);
                fontOf = &op;
                if (m_texts) {
                    // Decorated lines are drawn by drawText itself.
                    const QFont& used = painter.font();
                    m_texts->Current = used.underline() || used.overline() || used.strikeOut()
                                           ? nullptr
                                           : &m_texts->ByFont[used.key()];
                }
            }
            if (op.Fill.alpha() != 0)
                painter.fillRect(box(op.Box), op.Fill);
            usePen(op.Color, 0.26);
            const QString text = ShownText(op);
            if (text.isEmpty())
                break;
            if (!drawLaidOut(box(op.Box), op.Flags, text))
                painter.drawText(box(op.Box), int(op.Flags), text);
            break;
        }
        case DrawKind::Rect:
        case DrawKind::Ellipse:
        case DrawKind::Line: {
            if (mergeRules && mergeableRule(op)) {
                const bool vertical = op.Box.width() == 0;
                const double a = vertical ? op.Box.top() : op.Box.left();
                const double b = vertical ? op.Box.bottom() : op.Box.right();
                rules.append({vertical, vertical ? op.Box.left() : op.Box.top(), op.Color.rgba(), op.PenMm, qMin(a, b),
                              qMax(a, b)});
                break;
            }
            usePen(op.Color, qMax(0.0, op.PenMm));
            useBrush(op.Fill);
            const QRectF b = box(op.Box);
            if (op.Kind == DrawKind::Rect)
                painter.drawRect(b);
            else if (op.Kind == DrawKind::Ellipse)
                painter.drawEllipse(b);
            else
                painter.drawLine(b.topLeft(), b.bottomRight());
            break;
        }
        case DrawKind::Image:
            if (!op.Picture.isNull())
                painter.drawImage(box(op.Box), op.Picture);
            break;
        case DrawKind::WordArt:
            paintWordArt(painter, op, dotsPerMm);
            break;
        }
    }
    if (rules.isEmpty())
        return;
    std::sort(rules.begin(), rules.end());
    // Segments on one line that meet within a hundredth of a millimetre join. Joined lines of one
    // pen and direction go to the painter in one call (one path in a PDF) while their strokes stay
    // a millimetre apart, so that no pixel is shared: the picture is the one drawn line by line.
    constexpr double kJoinMm = 0.01;
    constexpr double kApartMm = 1;
    QVarLengthArray<QLineF, 256> batch;
    const TRuleSegment* batchPen = nullptr;  // the batch's pen, direction and last line
    auto flush = [&]() {
        if (batch.isEmpty())
            return;
        usePen(QColor::fromRgba(batchPen->Color), batchPen->PenMm);
        painter.drawLines(batch.constData(), int(batch.size()));
        batch.clear();
    };
    auto line = [&](const TRuleSegment& s, double from, double to) {
        batch.append(s.Vertical ? QLineF(s.At * dotsPerMm, from * dotsPerMm, s.At * dotsPerMm, to * dotsPerMm)
                                : QLineF(from * dotsPerMm, s.At * dotsPerMm, to * dotsPerMm, s.At * dotsPerMm));
    };
    for (qsizetype i = 0; i < rules.size();) {
        const TRuleSegment& first = rules[i];
        if (batchPen && !(batchPen->Vertical == first.Vertical && batchPen->Color == first.Color &&
                          batchPen->PenMm == first.PenMm && first.At - batchPen->At > first.PenMm + kApartMm))
            flush();
        batchPen = &first;
        double from = first.From, to = first.To;
        for (++i; i < rules.size() && rules[i].sameLine(first); ++i) {
            if (rules[i].From <= to + kJoinMm) {
                to = qMax(to, rules[i].To);
            } else {
                line(first, from, to);
                from = rules[i].From;
                to = rules[i].To;
            }
        }
        line(first, from, to);
    }
    flush();
}

} // namespace printing
