#pragma once
// GridTyping: the document family's typed-cell editing on one line grid, the same on the line grid
// StringGrid1 and on every further grid a member adds (TDocEntryForm::AddLineGrid). The grid's own
// description (LineGridKeys) says which cells may be entered, which keys a cell takes and where
// Enter goes; the keys peculiar to one grid (F2's pickers, Escape, its row commands) stay with it
// and come first.
//
// What it does with a key: Alt keys go on to the window; Enter runs the grid's step; Left and Right
// pass the cells that cannot be entered; the other arrows, Tab, Home, End and the page keys are the
// grid's own navigation. In a cell that may be entered, what is typed replaces the text of a cell
// not being edited (shown selected, as in a spreadsheet) and the keys after the first go after it;
// Backspace takes the last character, Delete clears the cell; a key the column refuses leaves it as
// it was.

#include <QChar>
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QTableWidget;

namespace shared {

struct LineGridKeys {
    // Whether the cursor may stand in the cell and keys may change it.
    std::function<bool(int col, int row)> selectable;
    // Whether a printable key typed into the cell is taken; text is the cell's text before it.
    std::function<bool(int col, int row, QChar key, const QString& text)> accepts;
    // Enter in a shown cell of a line.
    std::function<void(int col, int row)> enter;
};

class GridTyping {
public:
    // The grid's keys as described; the edit position ends whenever the current cell changes.
    GridTyping(QTableWidget* grid, LineGridKeys keys);
    ~GridTyping();
    GridTyping(const GridTyping&) = delete;
    GridTyping& operator=(const GridTyping&) = delete;

    QTableWidget* grid() const { return g; }
    // True: the key is consumed (an Alt key marked ignored goes on to the window).
    bool KeyPress(QKeyEvent* event);
    // Whether the current cell is being edited (typed keys go after its text).
    bool editing() const;
    // The current cell is edited in place: the keys typed go after its text.
    void editInPlace();

private:
    QTableWidget* g;
    LineGridKeys k;
    int m_editRow = -1;
    int m_editCol = -1;
    QMetaObject::Connection m_cellChanged;
};

} // namespace shared
