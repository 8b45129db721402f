#pragma once
// What a user sees of a document window's line grid at a given window size, offscreen: how many
// data rows fit (viewport height / row height) and whether the caption row (row 0) is in view.

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

struct GridLook {
    int rowsVisible = 0;
    bool captionsShown = false;
    QSize window;
};

// Shows the window at the size (the layout as the user gets it) and measures its grid.
inline GridLook LookAtLineGrid(QWidget* window, QTableWidget* grid, QSize size = QSize(1280, 800))
{
    window->resize(size);
    window->show();
    if (window->layout())
        window->layout()->activate();
    QApplication::processEvents();
    GridLook look;
    look.window = window->size();
    const int rowHeight = grid->rowHeight(grid->rowCount() > 1 ? 1 : 0);
    if (rowHeight > 0)
        look.rowsVisible = grid->viewport()->height() / rowHeight - 1;  // less the caption row
    const int top = grid->rowViewportPosition(0);
    look.captionsShown = !grid->isRowHidden(0) && top >= 0 && top + grid->rowHeight(0) <= grid->viewport()->height();
    return look;
}
