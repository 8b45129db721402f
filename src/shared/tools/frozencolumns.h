#pragma once
// Fixed columns for a string grid (a QTableWidget laid out as a sheet): columns 0 .. count - 1 stay
// at the left edge while the rest scrolls sideways. An overlay view over the grid's left edge shares
// the grid's model, selection and cell painting; it follows the grid's vertical scrolling, column
// widths, hidden columns and row heights, and hands its clicks, double-clicks and popup requests on
// to the grid. Hidden columns count: with column 1 hidden, three fixed columns show 0 and 2.
//
// While columns are fixed the grid scrolls to its current cell itself: a held cell never pulls the
// sheet back to the left, and a scrolling cell is kept clear of the held ones.

#include <QObject>

class QTableView;

namespace shared {

class FrozenColumns : public QObject {
public:
    // Owned by the view.
    explicit FrozenColumns(QTableView* view, int count = 0);

    // 0: every column scrolls.
    void setCount(int count);
    int count() const { return m_count; }
    // The overlay that shows the held columns (hidden while none is held).
    QTableView* overlay() const { return m_overlay; }
    // The width the held columns take at the left of the grid's cells.
    int frozenWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void place();
    void followCurrent();

    QTableView* m_view = nullptr;
    QTableView* m_overlay = nullptr;
    int m_count = 0;
    bool m_viewAutoScroll = true;
};

} // namespace shared
