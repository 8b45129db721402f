/*
 * Lets the operator group a grid by pulling a column header onto a strip above the rows. The strip
 * filters the mouse events of the header's viewport: a press notes the section, and a move above
 * the header's top edge hands that column's field to the drag. The drop resolves the field name
 * against the grid and goes through GroupBy, which sets the grid's group field. The text is
 * changed only by showGroup, which follows the grid's signal, so it also stays right when other
 * code sets the grouping.
 */
#include "core/grid/tgrouppanel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"

TGroupPanel::TGroupPanel(TDataGrid* grid) : QLabel(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("pGroupPanel"));
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("background: #408080; color: white; padding: 4px;"));
    // its own tip, not the grid's menu hint
    setToolTip(HintText());
    // The signal reports later changes only, so a grouping already set is shown here.
    showGroup(grid->groupField());
    grid->addTopStrip(this);
    connect(grid, &TDataGrid::groupFieldChanged, this, &TGroupPanel::showGroup);
    // A header dragged out of the header row is offered to the panel.
    grid->view()->horizontalHeader()->viewport()->installEventFilter(this);
}

QString TGroupPanel::FieldMime() { return QStringLiteral("application/x-pradomi-grid-field"); }

QString TGroupPanel::HintText() { return QStringLiteral("拖动列标题到此处，按该列分组"); }

void TGroupPanel::GroupBy(const QString& fieldName)
{
    const QString field = fieldName.isEmpty() ? QString() : gridField(fieldName);
    if (!fieldName.isEmpty() && field.isEmpty())
        return;
    m_grid->setGroupField(field);
}

// A field without a column in the grid shows the hint, like no grouping at all.
void TGroupPanel::showGroup(const QString& fieldName)
{
    const int c = fieldName.isEmpty() ? -1 : m_grid->columnIndex(fieldName);
    setText(c < 0 ? HintText()
                  : QStringLiteral("按“") + m_grid->columnCaption(c) + QStringLiteral("”分组（双击取消）"));
}

QString TGroupPanel::gridField(const QString& fieldName) const
{
    const int c = m_grid->columnIndex(fieldName);
    return c < 0 ? QString() : m_grid->column(c).fieldName;
}

void TGroupPanel::DragField(const QString& fieldName)
{
    auto* mime = new QMimeData;
    mime->setData(FieldMime(), fieldName.toUtf8());
    // The header is the drag's source because dragEnterEvent compares the event's source with it.
    auto* drag = new QDrag(m_grid->view()->horizontalHeader());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TGroupPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Only this grid's headers: another grid's column would group by a field of other rows.
    QObject* from = event->source();
    if (event->mimeData()->hasFormat(FieldMime()) && (!from || from == m_grid->view()->horizontalHeader()))
        event->acceptProposedAction();
}

void TGroupPanel::dropEvent(QDropEvent* event)
{
    const QString field = gridField(QString::fromUtf8(event->mimeData()->data(FieldMime())));
    if (field.isEmpty())
        return;
    event->acceptProposedAction();
    GroupBy(field);
}

void TGroupPanel::mouseDoubleClickEvent(QMouseEvent*) { GroupBy(QString()); }

bool TGroupPanel::eventFilter(QObject* watched, QEvent* event)
{
    QHeaderView* header = m_grid->view()->horizontalHeader();
    if (watched != header->viewport())
        return QLabel::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressAt = e->position().toPoint();
        // A logical index is the model's column, so the field lookup holds after columns were
        // moved; outside the sections it is -1 and no pull starts.
        m_pressSection = header->logicalIndexAt(m_pressAt);
    } else if (event->type() == QEvent::MouseMove && m_pressSection >= 0) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Moving along the header reorders columns; leaving it upwards drags the column away.
        if ((e->buttons() & Qt::LeftButton) && e->position().y() < 0) {
            // The grid column's own spelling of the field (the engine answers in capitals).
            const QString field = gridField(m_grid->model()->fieldName(m_pressSection));
            // Cleared before the drag starts, so one press gives at most one drag.
            m_pressSection = -1;
            if (!field.isEmpty()) {
                if (m_starter)
                    m_starter(field);
                else
                    DragField(field);
            }
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressSection = -1;
    }
    // The header still handles what is not a pull, such as resizing and reordering.
    return false;
}
