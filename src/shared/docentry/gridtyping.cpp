/*
 * Turns key presses on a table grid into cell edits, cursor moves or calls to the owner's
 * callbacks. KeyPress tests keys in a fixed order, so navigation is settled before the editing
 * keys, which need a selectable cell. Typing and Backspace store the new text and then call
 * editInPlace, which records the cell; from that record the next key learns whether to extend the
 * text or start afresh.
 */
#include "shared/docentry/gridtyping.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableWidget>

#include "core/linegrid.h"

namespace shared {

GridTyping::GridTyping(QTableWidget* grid, LineGridKeys keys) : g(grid), k(std::move(keys))
{
    // The grid is the connection's context and may outlive this object, so the destructor
    // disconnects; otherwise the lambda would write through a dangling this.
    m_cellChanged =
        QObject::connect(g, &QTableWidget::currentCellChanged, g, [this](int, int, int, int) { m_editRow = m_editCol = -1; });
}

GridTyping::~GridTyping() { QObject::disconnect(m_cellChanged); }

bool GridTyping::editing() const
{
    // With no current cell the grid reports -1 for both, which equals the reset values; the row
    // test keeps that from counting as editing.
    return m_editRow >= 1 && m_editRow == g->currentRow() && m_editCol == g->currentColumn();
}

void GridTyping::editInPlace()
{
    const int row = g->currentRow();
    const int c = g->currentColumn();
    if (row < 1 || c < 1 || g->isColumnHidden(c) || !k.selectable(c, row))
        return;
    m_editRow = row;
    m_editCol = c;
    // The text loses its selection: the caret stands after it.
    g->selectionModel()->clearSelection();
}

bool GridTyping::KeyPress(QKeyEvent* e)
{
    const int row = g->currentRow();
    const int c = g->currentColumn();
    const int key = e->key();
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier)) {
        // Not the grid's: on to the window (button mnemonics, the menu).
        e->ignore();
        return true;
    }
    if (row < 1 || c < 0)
        return true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (c > 0 && !g->isColumnHidden(c))
            k.enter(c, row);
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && !(e->modifiers() & Qt::ShiftModifier)) {
        const int step = key == Qt::Key_Right ? 1 : -1;
        for (int next = c + step; next >= 1 && next < g->columnCount(); next += step)
            if (!g->isColumnHidden(next) && k.selectable(next, row)) {
                g->setCurrentCell(row, next);
                break;
            }
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab
        || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return false;
    if (c == 0 || g->isColumnHidden(c) || !k.selectable(c, row))
        return true;
    // Outside an edit the text starts empty, so Backspace there clears the whole cell, while
    // during an edit 12 becomes 1.
    QString text = editing() ? GridCell(g, c, row) : QString();
    if (key == Qt::Key_Backspace) {
        text.chop(1);
        SetGridCell(g, c, row, text);
        editInPlace();
        return true;
    }
    if (key == Qt::Key_Delete) {
        SetGridCell(g, c, row, QString());
        return true;
    }
    const QString typed = e->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return true;
    bool taken = false;
    // Each character is tested against the text built so far: typing 3 after 12 passes 12 to
    // accepts and stores 123.
    for (const QChar ch : typed) {
        if (k.accepts && !k.accepts(c, row, ch, text))
            continue;
        text += ch;
        taken = true;
    }
    if (!taken)
        return true;  // a refused key leaves the cell as it was
    SetGridCell(g, c, row, text);
    editInPlace();
    return true;
}

} // namespace shared
