#pragma once
// What the query windows over document lines share beyond the base: menu items whose shortcut the
// window carries, the price toggle that never shows a column hidden for good, the words of the
// date range and the number column, the statement with its values written in for the print
// routines, and the row found again after a reload.

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TDataGrid;
class TQueryModel;

namespace shared {

// Whether the grid's query is open with rows and one of them focused; the focused row's trimmed text
// of a field (empty without such a row).
bool HasFocusedRow(const TDataGrid* grid);
QString FocusedText(const TDataGrid* grid, const char* field);
// A menu item of the window by objectName (nullptr when none).
QAction* NamedItem(const QObject* window, const char* name);

class TQueryForm;

// An item named name on the menu; with a key, the window carries the shortcut, so that it works
// from every control of the window once. Without run the item is the command table's to wire.
// It goes before `before` on the menu (at the end when null).
QAction* AddQueryItem(QWidget* window, QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run, QAction* before = nullptr);

// Shows or hides the columns of the fields; a column hidden by a right or a parameter (minimum width
// 16) stays hidden.
void SetColumnsShown(TDataGrid* grid, const QStringList& fields, bool shown);

// The date box reads dateWord + " 从", the date and number columns dateWord and numberWord.
void SetDateAndNumberWords(TQueryForm* window, const QString& dateField, const QString& numberField,
                           const QString& dateWord, const QString& numberWord);

// The query's statement with its bound values written in as literals, for the print routines that
// take a statement text.
QString LiteralQuerySql(const TQueryModel* query);

// "打印" with an information line under the title: the grid into the query print file under the
// current function caption, handed to the desktop's print action.
void PrintGridFile(TDataGrid* grid, const QString& info);

// Focuses the first row whose field begins with value (nothing when none does).
void FocusRowOf(TDataGrid* grid, const QString& field, const QString& value);

} // namespace shared
