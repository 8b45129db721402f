#pragma once
// TGroupPanel: the strip above a data grid's rows that groups them. A column header pulled up out
// of the grid's header row and dropped here groups the rows by that column (the grid's own
// one-level grouping with its group summaries); a double click shows the flat list again. Any
// window shows it on a grid of its choice with one line: `new TGroupPanel(grid);` (the grid owns
// it and lays it out above its rows).

#include <QLabel>
#include <QPoint>
#include <QString>
#include <functional>

class QDragEnterEvent;
class QDropEvent;
class QMouseEvent;
class TDataGrid;

class TGroupPanel : public QLabel {
    Q_OBJECT
public:
    explicit TGroupPanel(TDataGrid* grid);

    // What a dragged header carries: the field name.
    static QString FieldMime();
    // The panel's text while the rows are not grouped.
    static QString HintText();

    TDataGrid* grid() const { return m_grid; }
    // Groups by a field of the grid (empty: the flat list again), as a dropped header does.
    void GroupBy(const QString& fieldName);

    // How a header pulled out of the header row is dragged; by default a real drag (DragField).
    // A window may route it through itself (and tests record it instead of running the drag loop).
    void setDragStarter(std::function<void(const QString& fieldName)> starter) { m_starter = std::move(starter); }
    void DragField(const QString& fieldName);

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showGroup(const QString& fieldName);
    // The grid's spelling of a dropped field; empty when the grid has no such column.
    QString gridField(const QString& fieldName) const;

    TDataGrid* m_grid;
    std::function<void(const QString&)> m_starter;
    QPoint m_pressAt;
    int m_pressSection = -1;
};
