#pragma once
// The grid routines of TMVars, for files that need only these: TMVarsGrid::NumberGridRows(grid),
// TMVarsGrid::LoadGridLayout(grid). Line grids (linegrid.cpp; layout of the grid in
// core/linegrid.h) and data grids (grid/tmvars_grid.cpp; the grid is core/grid/tdatagrid.h).

#include <QChar>
#include <QString>

class QMenu;
class QPainter;
class QRect;
class QTableWidget;
class QTreeView;
class TDataGrid;
class TQueryModel;

class TMVarsGrid {
public:
    // ---- line grids ----
    static void NumberGridRows(QTableWidget* grid);
    static void NumberGridRowsFrom(QTableWidget* grid, int firstRow);
    // Asks "确实要删除此行吗" (default No); true when the line was deleted.
    static bool AskDeleteGridRow(QTableWidget* grid);
    // The only line is emptied rather than removed.
    static void DeleteGridRow(QTableWidget* grid);
    static void InsertGridRow(QTableWidget* grid);
    static void InsertGridRowBelow(QTableWidget* grid);
    static void InsertGridRowAt(QTableWidget* grid, int row);
    static void ClearGrid(QTableWidget* grid);  // 16 rows
    static void ClearGridKeepRows(QTableWidget* grid);
    static void ClearGridRows(QTableWidget* grid, int rowCount);
    static void ClearGridFrom(QTableWidget* grid, int row);
    // Drops a half-entered line from a key-up handler: mode 'M' a goods line whose code names no
    // goods item (read from aMaterial), other modes a line whose key is blank.
    static void ClearBadKeyRow(QTableWidget* grid, int keyCol, QChar mode);
    // First line whose cell in col begins with text; the current line's number gets "●".
    static bool LocateGridRow(const QString& text, QTableWidget* grid, int col);
    static bool LocateGridRowNext(const QString& text, QTableWidget* grid, int col);
    // alignment 0 left, 1 right (2 pixels in), other values centred; clipped, vertically centred.
    static void DrawGridCellAligned(QPainter* painter, QTableWidget* grid, int col, int row,
                                    const QRect& rect, int alignment);

    // ---- data grids ----
    // Column marks: tag 6 locked, 7 lock taken off, 8 hidden through the menu; minimum width 16:
    // hidden for good (rights, options). Columns are grid column indexes (display order).
    static void LoadGridLayout(TDataGrid* grid);   // hint, binds the ".Fld" file, loads it when present
    static void SaveGridLayout(TDataGrid* grid);   // errors ignored
    static QString GridLayoutFile(const TDataGrid* grid);
    static QString GridLayoutSection(const TDataGrid* grid);
    static void ShowColumnSet(TDataGrid* grid = nullptr);  // the focused grid's column set-up
    // Quick filters: a condition on the focused cell / a "not" of the focused row, the query
    // reopened. Values go in as dialect literals. False: the reopen failed (query closed).
    static bool SearchBySelected(TDataGrid* grid, TQueryModel* query, QChar op);
    static bool HideAnRec(TQueryModel* query, TDataGrid* grid);
    static void HideAnField(TDataGrid* grid);
    static void ViewAllField(TDataGrid* grid);
    static void FixAnCol(TDataGrid* grid);
    static void ViewFixCol(TDataGrid* grid);
    static void UnfixAnCol(TDataGrid* grid);
    static void SyncBandVisible(TDataGrid* grid);
    static void SetGridNumFormats(TDataGrid* grid);
    static void SetFieldFormats(TQueryModel* query);
    static void SetFieldsTag(TQueryModel* query, int value);
    static bool IsAmtCaption(const QString& caption);
    static void SetColVisible(TDataGrid* grid, int column, bool visible);
    static void SetMaskColVisible(TDataGrid* grid, int column, bool visible);
    static void SetDateColVisible(TDataGrid* grid, int column, bool visible);
    // A price column that the operator's rights govern: refused, hidden for good as SetColVisible
    // hides; permitted, shown (unless hidden for good by an option) and marked so that a layout
    // file, loaded before or after, decides only its order and width. mayView holds every
    // condition of the column (an option that must be on as well as the right).
    static void SetRightColVisible(TDataGrid* grid, int column, bool mayView);
    static void SetRightColVisible(TDataGrid* grid, const QString& fieldName, bool mayView);
    // Re-sorts by the focused column ("ASC"/"DESC"); false with "该字段当前无法排序！".
    static bool SortDBGrid(TDataGrid* grid, TQueryModel* query, const QString& direction);
    static void DrawUpArrow(QPainter* painter, int x, int y);
    static void DrawDownArrow(QPainter* painter, int x, int y);
    static void ShowAllDBGridCols(TDataGrid* grid);
    static void ExpandTopNodes(QTreeView* tree);
    // The query forms' grid menu ("pDxGrid"): the quick filters and column commands above on the
    // grid's own query; a form adds its further items (all records, export) to it.
    static QMenu* AttachGridMenu(TDataGrid* grid);
};
