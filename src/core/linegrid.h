#pragma once
// The document line grids: a QTableWidget laid out like the string grid the forms were designed
// around. Row 0 holds the column titles and column 0 the line numbers, both as ordinary cells (the
// table's own headers are hidden); data lives in rows 1 and up, columns 1 and up. A column of width
// -1 in the design is a hidden column here (QTableWidget::setColumnHidden).
//
// The grid operations themselves are TMVars methods (tmvars.h, section "line grids").

#include <QString>
#include <QStringList>

class QPainter;
class QStyleOptionViewItem;
class QTableWidget;
class QWidget;

// A line grid with rowCount rows and colCount columns, titles in row 0 (titles[0] is the title of
// the number column), numbered lines and an aligned-text delegate.
QTableWidget* MakeLineGrid(QWidget* parent, const QString& name, int rowCount, int colCount,
                           const QStringList& titles = {});

// Cell text by (column, row), as the forms address cells; an empty text for a missing cell.
QString GridCell(const QTableWidget* grid, int col, int row);
void SetGridCell(QTableWidget* grid, int col, int row, const QString& text);

// A line-grid cell's background, frame and selection as the style draws them, without its text
// (a line grid's delegate draws the text itself, once).
void DrawGridCellBackground(QPainter* painter, const QStyleOptionViewItem& styled);
