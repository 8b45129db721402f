// Line-grid utilities: numbering, inserting, deleting, clearing, locating and drawing cells.
#include "core/linegrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/globals.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace {

// Stands behind the number of the current line in column 0, until the lines are numbered again.
const QString kMark = QStringLiteral("●");

// Data cells (columns 1 and up) of one row.
void clearRowCells(QTableWidget* grid, int row)
{
    // Cells without an item are already empty. Existing items stay and lose just their text, so
    // their alignment and colours remain.
    for (int c = 1; c < grid->columnCount(); ++c)
        if (QTableWidgetItem* it = grid->item(row, c))
            it->setText(QString());
}

void clearDataCells(QTableWidget* grid, int fromRow = 1)
{
    // The lower bound of 1 keeps the titles in row 0 whatever row the caller passes.
    for (int r = qMax(1, fromRow); r < grid->rowCount(); ++r)
        clearRowCells(grid, r);
}

int firstDataColumn(const QTableWidget* grid)
{
    // A hidden column 1 is skipped for column 2, provided the grid has one.
    return grid->columnCount() > 2 && grid->isColumnHidden(1) ? 2 : 1;
}

void goTo(QTableWidget* grid, int row, int col)
{
    // A target past the last row or column leaves the current cell where it is.
    if (row < grid->rowCount() && col < grid->columnCount())
        grid->setCurrentCell(row, col);
}

// After a locate: numbers again, the current line marked.
void markCurrent(QTableWidget* grid)
{
    // Numbering first rewrites column 0 and so takes the mark off the line that had it; otherwise
    // marks would pile up.
    TMVarsGrid::NumberGridRows(grid);
    const int row = grid->currentRow();
    if (row >= 1)
        SetGridCell(grid, 0, row, GridCell(grid, 0, row) + kMark);
}

// Looks for the first cell at or below fromRow that begins with the text, case included; an empty
// text matches the first cell that is not empty. On a miss the current cell stays, and its line is
// marked all the same.
bool locateFrom(const QString& text, QTableWidget* grid, int col, int fromRow)
{
    bool found = false;
    for (int r = qMax(1, fromRow); r < grid->rowCount(); ++r) {
        const QString cell = GridCell(grid, col, r);
        if (!cell.isEmpty() && cell.startsWith(text)) {
            // The cursor keeps its column and moves to the searched one only when the grid has no
            // current cell.
            grid->setCurrentCell(r, grid->currentColumn() >= 0 ? grid->currentColumn() : col);
            found = true;
            break;
        }
    }
    markCurrent(grid);
    return found;
}

class AlignedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The style paints the background and selection only; the text goes through
        // DrawGridCellAligned, once, in the cell's colour.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        DrawGridCellBackground(painter, opt);
        const auto align = index.data(Qt::TextAlignmentRole).toInt();
        // The same codes as DrawGridCellAligned takes: 1 right, 2 centred, 0 left, which is also
        // what a cell without an alignment gets.
        const int mode = (align & Qt::AlignRight) ? 1 : (align & Qt::AlignHCenter) ? 2 : 0;
        painter->save();
        const QVariant fore = index.data(Qt::ForegroundRole);
        // Selection goes before the cell's own colour, which might be unreadable on the highlight.
        if (option.state & QStyle::State_Selected)
            painter->setPen(option.palette.color(QPalette::HighlightedText));
        else if (fore.canConvert<QBrush>() && fore.value<QBrush>().style() != Qt::NoBrush)
            painter->setPen(fore.value<QBrush>().color());
        else
            painter->setPen(option.palette.color(QPalette::Text));
        // The text is fetched from the table by column and row, so without a QTableWidget behind
        // the option just the background is painted.
        auto* grid = qobject_cast<QTableWidget*>(const_cast<QWidget*>(option.widget));
        if (grid)
            TMVarsGrid::DrawGridCellAligned(painter, grid, index.column(), index.row(), option.rect, mode);
        painter->restore();
    }
};

} // namespace

void DrawGridCellBackground(QPainter* painter, const QStyleOptionViewItem& styled)
{
    // Without its text: handing the style an option that still carries it (or the base delegate
    // an invalid index, which keeps the last cell's data) paints the text a second time.
    QStyleOptionViewItem opt(styled);
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

QString GridCell(const QTableWidget* grid, int col, int row)
{
    const QTableWidgetItem* it = grid ? grid->item(row, col) : nullptr;
    return it ? it->text() : QString();
}

void SetGridCell(QTableWidget* grid, int col, int row, const QString& text)
{
    // Cells outside the grid are ignored without a message; NumberGridRowsFrom relies on this.
    if (!grid || row < 0 || col < 0 || row >= grid->rowCount() || col >= grid->columnCount())
        return;
    if (QTableWidgetItem* it = grid->item(row, col))
        it->setText(text);
    else
        grid->setItem(row, col, new QTableWidgetItem(text));
}

QTableWidget* MakeLineGrid(QWidget* parent, const QString& name, int rowCount, int colCount,
                           const QStringList& titles)
{
    auto* grid = new QTableWidget(rowCount, colCount, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    grid->setItemDelegate(new AlignedCellDelegate(grid));
    // Lines as low as a spreadsheet's: one line of text and a little air.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    // Surplus titles are dropped, and columns without a title keep an empty cell in row 0.
    for (int c = 0; c < colCount && c < titles.size(); ++c)
        SetGridCell(grid, c, 0, titles[c]);
    TMVarsGrid::NumberGridRows(grid);
    return grid;
}

void TMVarsGrid::NumberGridRows(QTableWidget* grid)
{
    if (!grid || grid->columnCount() < 1)
        return;
    // Starts at 1 to spare the title row. Whatever column 0 held is overwritten, the current-line
    // mark included.
    for (int r = 1; r < grid->rowCount(); ++r)
        SetGridCell(grid, 0, r, QString::number(r));
}

void TMVarsGrid::NumberGridRowsFrom(QTableWidget* grid, int firstRow)
{
    if (!grid || grid->columnCount() < 1)
        return;
    // Counts up from 1 beginning at firstRow. With 6 rows and firstRow 3, rows 3 to 5 get 1 to 3,
    // and the numbers 4 and 5 fall outside the grid.
    const int dataRows = grid->rowCount() - 1;
    for (int i = 0; i < dataRows; ++i)
        SetGridCell(grid, 0, firstRow + i, QString::number(i + 1));  // rows past the grid: none
}

bool TMVarsGrid::AskDeleteGridRow(QTableWidget* grid)
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除此行吗")) != IDYES)
        return false;
    // The true that follows means the user agreed; DeleteGridRow itself leaves the grid as it is
    // when the title row is current.
    DeleteGridRow(grid);
    return true;
}

void TMVarsGrid::DeleteGridRow(QTableWidget* grid)
{
    if (!grid)
        return;
    const int dataRows = grid->rowCount() - 1;
    if (dataRows < 1)
        return;
    // The last data line is emptied, not removed, so that there is still a line to type in. This
    // happens whichever row is current.
    if (dataRows == 1) {
        clearRowCells(grid, 1);
        return;
    }
    const int row = grid->currentRow();
    if (row < 1)  // the title row is never deleted
        return;
    // Read before the removal, which can move the current cell.
    const int col = grid->currentColumn();
    grid->removeRow(row);
    NumberGridRows(grid);
    // The cursor stays at the same index, now the line that moved up. After deleting row 4 of rows
    // 0 to 4, the last index is 3 and the cursor goes there.
    goTo(grid, qMin(row, grid->rowCount() - 1), qMax(col, 1));
}

void TMVarsGrid::InsertGridRow(QTableWidget* grid)
{
    if (!grid)
        return;
    // With no current row (-1) or the title row current, the new line goes to row 1, below the
    // titles. Otherwise it takes the current line's place and pushes that line down.
    const int row = qMax(1, grid->currentRow());
    grid->insertRow(qMin(row, grid->rowCount()));
    NumberGridRows(grid);
    grid->setFocus(Qt::OtherFocusReason);
    goTo(grid, row, firstDataColumn(grid));
}

void TMVarsGrid::InsertGridRowBelow(QTableWidget* grid)
{
    if (!grid)
        return;
    // No current row counts as the title row, so the new line becomes row 1.
    const int row = qMax(0, grid->currentRow()) + 1;
    grid->insertRow(qMin(row, grid->rowCount()));
    NumberGridRows(grid);
    grid->setFocus(Qt::OtherFocusReason);
    goTo(grid, row, firstDataColumn(grid));
}

void TMVarsGrid::InsertGridRowAt(QTableWidget* grid, int row)
{
    if (!grid)
        return;
    // The new line goes below the given row: 3 inserts at 4, and a row past the end appends.
    // Numbers and the cursor are left to the caller.
    grid->insertRow(qBound(1, row + 1, grid->rowCount()));
}

// Sixteen rows are the titles and 15 lines.
void TMVarsGrid::ClearGrid(QTableWidget* grid) { ClearGridRows(grid, 16); }

void TMVarsGrid::ClearGridKeepRows(QTableWidget* grid)
{
    if (!grid)
        return;
    clearDataCells(grid);
    goTo(grid, 1, 1);
}

void TMVarsGrid::ClearGridRows(QTableWidget* grid, int rowCount)
{
    if (!grid)
        return;
    // Changing the row count leaves the remaining rows' text alone, so they have to be emptied
    // separately.
    clearDataCells(grid);
    grid->setRowCount(qMax(1, rowCount));
    NumberGridRows(grid);  // new lines get their numbers too
    goTo(grid, 1, 1);
}

void TMVarsGrid::ClearGridFrom(QTableWidget* grid, int row)
{
    if (!grid || row < 1)
        return;
    // The given row remains as the last, blank line. For row 4 the count becomes 5, which also
    // lengthens a shorter grid.
    clearDataCells(grid, row);
    grid->setRowCount(row + 1);
    NumberGridRows(grid);
    goTo(grid, row, qMax(1, grid->currentColumn()));
}

void TMVarsGrid::ClearBadKeyRow(QTableWidget* grid, int keyCol, QChar mode)
{
    // Works just while the cursor is in the key column, and for key columns up to 3.
    if (!grid || keyCol > 3 || grid->currentColumn() != keyCol)
        return;
    const int row = grid->currentRow();
    if (row < 1)
        return;
    const QString key = GridCell(grid, keyCol, row).trimmed();
    // In mode M the two columns right of the code decide first: when both are blank the line is
    // left alone. In other modes a blank key alone empties the line.
    if (mode == QLatin1Char('M')) {
        const bool restBlank = GridCell(grid, keyCol + 1, row).trimmed().isEmpty() &&
                               GridCell(grid, keyCol + 2, row).trimmed().isEmpty();
        if (restBlank)
            return;
        // The line goes once its code names no goods item; the length of a code proves nothing
        // (serials above 9999, longer category codes). A failed read keeps the line.
        QString n;
        if (MVars && TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aMaterial where Material_ID=?"), {key}, n)
            && n.trimmed() == QLatin1String("0"))
            clearRowCells(grid, row);
    } else if (key.isEmpty()) {
        clearRowCells(grid, row);
    }
}

bool TMVarsGrid::LocateGridRow(const QString& text, QTableWidget* grid, int col)
{
    if (!grid)
        return false;
    const bool found = locateFrom(text, grid, col, 1);
    // Enabled before the focus is set, because a disabled widget does not accept it.
    grid->setEnabled(true);
    grid->setFocus(Qt::OtherFocusReason);
    return found;
}

bool TMVarsGrid::LocateGridRowNext(const QString& text, QTableWidget* grid, int col)
{
    if (!grid)
        return false;
    // Starts below the current line, so repeated calls step from match to match. There is no wrap
    // to the top.
    return locateFrom(text, grid, col, grid->currentRow() + 1);
}

void TMVarsGrid::DrawGridCellAligned(QPainter* painter, QTableWidget* grid, int col, int row,
                                 const QRect& rect, int alignment)
{
    if (!painter || !grid)
        return;
    const QString text = GridCell(grid, col, row);
    // Two pixels of air on the left and right: a cell 60 wide leaves 56 for the text. Centred text
    // uses the full width instead.
    QRect r = rect.adjusted(2, 0, -2, 0);
    Qt::Alignment a = Qt::AlignVCenter;
    a |= alignment == 0 ? Qt::AlignLeft : alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    if (alignment != 0 && alignment != 1)
        r = rect;
    painter->save();
    // Without the clip a text longer than its cell would run into the neighbouring cells.
    painter->setClipRect(rect);
    painter->drawText(r, int(a) | Qt::TextSingleLine, text);
    painter->restore();
}
