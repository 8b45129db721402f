#pragma once
// Spreadsheet export of grids and the empty import templates, written as .xlsx workbooks.
// Every routine returns true when the workbook was written; cancel, a refusal or a failed write
// (shown to the user) give false and leave an existing file as it was.

#include <QString>

class QTableWidget;
class QWidget;
class TDataGrid;

namespace shared {

// The fixed work files: the result forms' silent export (<data folder>/vFree.xlsx, saved without a
// closing message) and the query forms' print (TrSetup.SysPath/vQuery.xlsx).
QString FreeExcelFile();
QString QueryExcelFile();

// The save dialog of the exports: in TrSetup.BakPath, .xlsx, the suggested name; an existing file
// only after "文件已存在，确实要覆盖吗？" is answered Yes. Empty when cancelled.
QString AskExcelFile(const QString& suggestedName);
// The open dialog of the imports: a .xlsx or .xls workbook in TrSetup.BakPath. Empty when cancelled.
QString AskWorkbookToOpen(QWidget* parent);

// A data grid with a title block in rows 1 to 3, the grid's visible columns from row 4, its
// footers under the rows and the closing line below them. Refused with XG.
bool GridToExcel(TDataGrid* grid, const QString& file, const QString& title, const QString& subTitle,
                 const QString& info, const QString& closing);
// A data grid, cell by cell with borders, to a file the user chooses (the title as its name).
bool DBGridToExcel(TDataGrid* grid, const QString& title, const QString& subTitle, const QString& info,
                   const QString& closing);
// A string grid's shown columns, packed to the left, under a title block, to a file the user chooses.
bool StringGridToExcelFile(QTableWidget* grid, const QString& fileName, const QString& title,
                           const QString& subTitle, const QString& unitLine, const QString& makerLine);
// The batch-entry grids' template: the shown columns of every row, then opened for the user.
bool StringGridToExcel(QTableWidget* grid, const QString& title);
// The stock-in template (goods number, quantity, price), then opened for the user.
bool SaveInMemoExcelModel(const QString& title);

// Sets the export hooks of the core.
void registerExcelExport();

} // namespace shared
