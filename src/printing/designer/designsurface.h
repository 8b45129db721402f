#pragma once
// The design surface: the layout of the document drawn at a zoom (the page, its bands one under
// the other, their items, grab frames on the selection) and the mouse that edits it. An armed item
// kind and a click place a new item in the band under the click; a click selects (Shift adds or
// takes away), a drag moves the selection inside its bands, the grab handles resize. A drag or a
// resize is one step of the document's history, however many mouse moves it took.

#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "printing/designer/designdoc.h"

namespace printing::designer {

class DesignSurface : public QWidget {
    Q_OBJECT
public:
    explicit DesignSurface(DesignDoc& doc, QWidget* parent = nullptr);
    ~DesignSurface() override;

    // Percent; the surface takes the page's size at that zoom.
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);

    // The next click on a band places an item of the kind there; a click beside every band places
    // nothing and leaves the kind armed.
    void ArmInsert(ItemKind kind);
    void Disarm() { m_armed.reset(); }
    std::optional<ItemKind> Armed() const { return m_armed; }

    // A new item before it enters the layout: the window gives it its first properties, so the
    // insertion is one step of the history.
    std::function<void(TReportItem&, const TReportBand&)> OnItemAdded;

    // Where things are drawn, in surface pixels at the current zoom.
    QRectF PageRect() const;
    QRectF BandRect(int band) const;
    QRectF ItemRect(int band, const TReportItem& item) const;
    QRectF ItemRect(const QString& name) const;
    // The band under a point, -1 when none; the topmost item under it, empty when none.
    int BandAt(const QPointF& p) const;
    QString ItemAt(const QPointF& p) const;

    // Undo ids of the mouse's steps: the moves of one drag, the moves of one resize.
    static constexpr int DragMergeId = 11801;
    static constexpr int ResizeMergeId = 11802;

signals:
    // A new item was placed (after it entered the layout and was selected).
    void itemAdded(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Held {
        QString name;
        int band = -1;
        int index = -1;
        QRectF start;  // band pixels at zoom 100
    };
    enum class Mode { None, Drag, Resize };

    double scale() const { return m_zoom / 100.0; }
    double bandTop(int band) const;  // zoom 100, from the page's top
    void fitSize();
    void place(const QPointF& pos);
    // The handle (0..7: corners clockwise from top left, then the edges' middles) of a selected
    // item under the point, or -1.
    int handleAt(const QPointF& p, QString& name) const;
    bool hold(const QStringList& names);
    // The mouse's way since the press, in band pixels; where a held item goes by it; the place an
    // item is drawn (a held one where it goes); the held items' places as one step.
    void setWay(const QPointF& pos);
    QRectF heldRect(const Held& h) const;
    QRectF shownRect(int band, const TReportItem& item) const;
    void commitHeld();
    void paintItem(QPainter& p, const TReportBand& band, const TReportItem& item, const QRectF& r);
    const QImage& pictureOf(const TReportItem& item);

    DesignDoc& m_doc;
    int m_zoom = 100;
    std::optional<ItemKind> m_armed;
    Mode m_mode = Mode::None;
    QPointF m_pressPos;
    int m_handle = -1;
    QList<Held> m_held;
    QHash<QString, int> m_heldIndex;
    QPointF m_way;
    QHash<QString, std::pair<QByteArray, QImage>> m_pictures;
};

} // namespace printing::designer
