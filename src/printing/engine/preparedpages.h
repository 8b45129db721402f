#pragma once
// Prepared pages: what a report rendered, as a display list in millimetres. Every output (preview,
// printer, PDF, pictures, page file, text exports) replays it; none renders the report again.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QIODevice;

namespace printing {

enum class DrawKind : quint8 { Text, Rect, Ellipse, Line, Image, WordArt };

// A word-art item's drawing (with its Text, Font, Style, Color and the alignment in Flags): drawn
// in the layout's pixels, scaled to the page, as the designer draws it at zoom 100.
struct TWordArtOp {
    double PixelsPerMm = 3.77;  // the layout's pixels on the page
    int Angle = 0;              // tenths of a degree
    int FontWidth = 9, FontHeight = 18;  // layout pixels
    quint8 TextStyle = 0;
    quint8 Depth = 0;
    QColor Shadow = Qt::black;
    bool AutoSize = false;  // the text from the box's top-left, else placed by the alignment
    bool operator==(const TWordArtOp&) const = default;
};

struct TDrawOp {
    DrawKind Kind = DrawKind::Text;
    QRectF Box;          // mm on the page; a line runs from the top-left to the bottom-right corner
    QString Name;        // item name ("" for rules and frames)
    QString Text;
    QString Font;        // installed family
    double Size = 9;     // points
    quint8 Style = 0;    // 1 bold, 2 italic, 4 underline
    quint32 Flags = 0;   // Qt alignment and word-wrap flags
    QColor Color = Qt::black;   // text or pen
    QColor Fill = Qt::transparent;
    double PenMm = 0.26;
    bool Drawn = true;   // false: moved out of the page (left <= -500), value kept
    QImage Picture;
    TWordArtOp Art;
    bool operator==(const TDrawOp&) const = default;
};

struct TPreparedPage {
    QList<TDrawOp> Ops;
    bool operator==(const TPreparedPage&) const = default;
};

struct TPreparedPages {
    QSizeF PageMm;       // as the page prints
    bool Landscape = false;
    double MarginsMm[4] = {0, 0, 0, 0};  // top, bottom, left, right (for the preview's status)
    QString Title;
    QList<TPreparedPage> Pages;

    int count() const { return int(Pages.size()); }
    // Texts of an item on a page (from 1), in the order printed (a word art's caption among
    // them); empty when none.
    QStringList texts(int page, const QString& name) const;
    QString text(int page, const QString& name) const;  // the first
    bool operator==(const TPreparedPages& o) const;

    // Page file: the display list in QDataStream. Load: false with the reason, pages unchanged.
    bool save(QIODevice& out) const;
    bool load(QIODevice& in, QString& error);
};

// The text a text item shows: a one-line text wider than its box keeps the characters that fit
// whole, instead of being cut through a character at the box's edge. Measured as the report
// measures its texts, so that every output ends the text at the same character.
QString ShownText(const TDrawOp& op);

// Draws one page onto a painter whose device is the page (its own resolution).
void paintPage(QPainter& painter, const TPreparedPage& page, double dotsPerMm);

// Draws the pages of one output one after another. On a PDF device (files and printers) a text
// is laid out once for all pages and then drawn from its glyphs, placed where
// QPainter::drawText(rect, flags, text) places it: a report repeats most of its texts (headings,
// units, prices) on every page, and laying a text out costs more than writing it.
class TPagePainter {
public:
    TPagePainter(QPainter& painter, double dotsPerMm);
    ~TPagePainter();
    void paint(const TPreparedPage& page);

private:
    struct TLaidTexts;
    bool drawLaidOut(const QRectF& box, quint32 flags, const QString& text);

    QPainter& m_painter;
    double m_dotsPerMm;
    std::unique_ptr<TLaidTexts> m_texts;  // null: every text through drawText
};

} // namespace printing
