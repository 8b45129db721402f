/*
 * Keeps the first columns of a table in place by laying a second QTableView over its left edge.
 * Both views share one model and one selection model, taken once in the constructor, so the grid
 * must already have its model by then. setCount leads to sync, which copies column widths and
 * visibility, and on to place, which fits the overlay to the grid; header, model and resize
 * signals rerun these steps. followCurrent takes over the grid's automatic scrolling while columns
 * are held.
 */
#include "shared/tools/frozencolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

namespace shared {

namespace {

// The held cells are painted by the grid's own delegate, as if they were the grid's (the grid
// delegates read their cells through the view they paint for).
class HeldCellDelegate : public QStyledItemDelegate {
public:
    HeldCellDelegate(QTableView* view, QObject* parent) : QStyledItemDelegate(parent), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option names the grid as its widget, so a delegate that reads its view from there
        // finds the grid and not the overlay.
        QStyleOptionViewItem opt(option);
        opt.widget = m_view;
        if (QAbstractItemDelegate* d = m_view->itemDelegateForIndex(index))
            d->paint(painter, opt, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.widget = m_view;
        if (QAbstractItemDelegate* d = m_view->itemDelegateForIndex(index))
            return d->sizeHint(opt, index);
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    QTableView* m_view;
};

} // namespace

FrozenColumns::FrozenColumns(QTableView* view, int count) : QObject(view), m_view(view)
{
    // Remembered before setCount switches it off, so that a later count of 0 can restore the
    // grid's own setting.
    m_viewAutoScroll = view->hasAutoScroll();
    // A child of the grid and not of its viewport, because scrolling a viewport moves its child
    // widgets along.
    m_overlay = new QTableView(view);
    m_overlay->setObjectName(view->objectName() + QStringLiteral("Fixed"));
    m_overlay->setModel(view->model());
    // Must follow setModel, which gives a view a new selection model of its own.
    m_overlay->setSelectionModel(view->selectionModel());
    m_overlay->setItemDelegate(new HeldCellDelegate(view, m_overlay));
    m_overlay->setFocusPolicy(Qt::NoFocus);
    m_overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overlay->setSelectionBehavior(view->selectionBehavior());
    m_overlay->setSelectionMode(view->selectionMode());
    m_overlay->setFrameShape(QFrame::NoFrame);
    m_overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both views need the same mode, since the scroll bar values passed between them count rows in
    // one mode and pixels in the other.
    m_overlay->setVerticalScrollMode(view->verticalScrollMode());
    m_overlay->setShowGrid(view->showGrid());
    m_overlay->setGridStyle(view->gridStyle());
    m_overlay->setWordWrap(view->wordWrap());
    m_overlay->verticalHeader()->hide();
    m_overlay->verticalHeader()->setMinimumSectionSize(view->verticalHeader()->minimumSectionSize());
    m_overlay->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    m_overlay->setContextMenuPolicy(Qt::CustomContextMenu);
    m_overlay->hide();

    // One vertical position for both.
    connect(m_overlay->verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(), &QScrollBar::setValue);
    // The two-way link does not run in circles, because a scroll bar emits valueChanged just when
    // its value changes.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, m_overlay->verticalScrollBar(), &QScrollBar::setValue);
    // Widths and hidden columns (hiding resizes a section to 0), row heights.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { sync(); });
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_overlay->setRowHeight(row, size); });
    QAbstractItemModel* model = view->model();
    connect(model, &QAbstractItemModel::columnsInserted, this, [this] { sync(); });
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { sync(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { sync(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { place(); });
    // What the operator does on the held cells is done on the grid.
    connect(m_overlay, &QAbstractItemView::clicked, view, &QAbstractItemView::clicked);
    connect(m_overlay, &QAbstractItemView::doubleClicked, view, &QAbstractItemView::doubleClicked);
    // The point is relative to the overlay, so it goes through global coordinates to become one in
    // the grid's viewport, as the grid's own handlers expect.
    connect(m_overlay, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (m_view->contextMenuPolicy() == Qt::CustomContextMenu)
            emit m_view->customContextMenuRequested(m_view->viewport()->mapFromGlobal(m_overlay->viewport()->mapToGlobal(p)));
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { followCurrent(); });
    view->installEventFilter(this);
    // The viewport is watched too, because it can change size while the grid does not, as when a
    // scroll bar appears.
    view->viewport()->installEventFilter(this);
    setCount(count);
}

void FrozenColumns::setCount(int count)
{
    m_count = qMax(0, count);
    // The grid's own scrolling knows nothing of the overlay and could leave the current cell
    // beneath it.
    m_view->setAutoScroll(m_count > 0 ? false : m_viewAutoScroll);
    sync();
}

int FrozenColumns::frozenWidth() const
{
    int width = 0;
    // The count may exceed the model's columns, for instance after columns were removed.
    const int columns = qMin(m_count, m_view->model()->columnCount());
    for (int c = 0; c < columns; ++c)
        if (!m_view->isColumnHidden(c))
            width += m_view->columnWidth(c);
    return width;
}

void FrozenColumns::sync()
{
    const int columns = m_view->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        // Runs over all the model's columns, since an insertion or removal changes which ones fall
        // within the count.
        const bool held = c < m_count && !m_view->isColumnHidden(c);
        m_overlay->setColumnHidden(c, !held);
        if (held)
            m_overlay->setColumnWidth(c, m_view->columnWidth(c));
    }
    m_overlay->horizontalHeader()->setVisible(m_view->horizontalHeader()->isVisible());
    place();
}

void FrozenColumns::place()
{
    const int width = frozenWidth();
    if (m_count == 0 || width == 0) {
        m_overlay->hide();
        return;
    }
    // The viewport begins below the header, so the overlay starts one header height higher and its
    // own header lines up with the grid's.
    const QRect cells = m_view->viewport()->geometry();
    const int header = m_view->horizontalHeader()->isVisible() ? m_view->horizontalHeader()->height() : 0;
    m_overlay->setGeometry(cells.left(), cells.top() - header, qMin(width, cells.width()), cells.height() + header);
    // Set after the resize, because the scroll bar's range depends on the overlay's height.
    m_overlay->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
    m_overlay->show();
    m_overlay->raise();
}

// Scrolls the grid to its current cell (the grid's own scrolling is off while columns are held):
// for a held column only up or down, keeping the sideways position; any other column clear of the
// held ones.
void FrozenColumns::followCurrent()
{
    if (m_count == 0)
        return;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    QScrollBar* bar = m_view->horizontalScrollBar();
    if (current.column() < m_count) {
        const int keep = bar->value();
        m_view->scrollTo(current);
        bar->setValue(keep);
        return;
    }
    // scrollTo may leave the cell visible to the grid but under the overlay. With 200 pixels held,
    // a cell at 150 and 20 pixels a step, the loop goes over 170 and 190 to 210. The minimum step
    // of 1 and the check against the bar's minimum make it end.
    m_view->scrollTo(current);
    const int width = frozenWidth();
    while (bar->value() > bar->minimum() && m_view->visualRect(current).left() < width)
        bar->setValue(bar->value() - qMax(1, bar->singleStep()));
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event)
{
    // The event is observed and passed on, so the grid still handles its own resize.
    if (event->type() == QEvent::Resize && (watched == m_view || watched == m_view->viewport()))
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace shared
