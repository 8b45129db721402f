/*
 * Rearranges a filled QGridLayout so that one tall column of fields becomes several short bands
 * side by side. FoldFieldRows takes a snapshot of the items, sorts them by where they stand
 * relative to the stack, and puts them back at new positions. Which fields come first depends on
 * shown(), so visibility must be settled before folding.
 */
#include "shared/docentry/panelfold.h"

#include <QGridLayout>
#include <QLayoutItem>
#include <QMap>
#include <QSet>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace shared {

namespace {

struct Placed {
    QLayoutItem* item;
    int row, col, rowSpan, colSpan;
    Qt::Alignment align;
};

// isVisibleTo() asks only about hiding below the parent, so a control counts as shown even while
// its window has not appeared yet.
bool shown(QLayoutItem* item)
{
    if (QWidget* w = item->widget())
        return w->parentWidget() ? w->isVisibleTo(w->parentWidget()) : !w->isHidden();
    return !item->isEmpty();
}

} // namespace

int FoldFieldRows(QGridLayout* grid, int firstCol, int width, int rows)
{
    if (!grid || width < 1 || rows < 1)
        return 1;
    QList<Placed> all;
    for (int i = 0; i < grid->count(); ++i) {
        Placed p{grid->itemAt(i), 0, 0, 0, 0, grid->itemAt(i)->alignment()};
        grid->getItemPosition(i, &p.row, &p.col, &p.rowSpan, &p.colSpan);
        all.append(p);
    }
    const int stackEnd = firstCol + width;
    QMap<int, QList<Placed>> stack;  // by row
    QList<Placed> right, wide, rest;
    for (const Placed& p : all) {
        const int end = p.col + p.colSpan;
        if (p.col >= stackEnd)
            right.append(p);
        else if (end <= firstCol)
            rest.append(p);
        else if (p.col < firstCol || end > stackEnd || (end - p.col == width && qobject_cast<QTabWidget*>(p.item->widget())))
            wide.append(p);  // a book of pages across the stack is no field either
        else if (p.rowSpan == 1)
            stack[p.row].append(p);
        else
            rest.append(p);
    }
    // Shown rows first, each kind in its order.
    QList<QList<Placed>> fields;
    for (bool wantShown : {true, false})
        for (const QList<Placed>& row : std::as_const(stack)) {
            const bool any = std::any_of(row.begin(), row.end(), [](const Placed& p) { return shown(p.item); });
            if (any == wantShown)
                fields.append(row);
        }
    // Rounds up: 7 fields at 3 rows give (7 + 2) / 3 = 3 bands, and field 4 then lands in row 1 of
    // the second band.
    const int bands = qMax(1, int((fields.size() + rows - 1) / rows));
    if (bands == 1)
        return 1;
    // Taken out first, all of them, so that no old position overlaps a new one; removeItem() does
    // not delete, so the pointers in the snapshot stay good.
    for (const Placed& p : all)
        grid->removeItem(p.item);
    int lastRow = -1;
    for (int i = 0; i < fields.size(); ++i)
        for (const Placed& p : fields[i]) {
            const int row = i % rows;
            grid->addItem(p.item, row, p.col + (i / rows) * width, 1, p.colSpan, p.align);
            lastRow = qMax(lastRow, row);
        }
    for (const Placed& p : right) {
        // A tall item beside the stack (a panel, a list) spans the bands, no more.
        const int span = p.row < rows ? qMin(p.rowSpan, rows - p.row) : p.rowSpan;
        grid->addItem(p.item, p.row, p.col + (bands - 1) * width, span, p.colSpan, p.align);
        lastRow = qMax(lastRow, p.row + span - 1);
    }
    for (const Placed& p : rest) {
        grid->addItem(p.item, p.row, p.col, p.rowSpan, p.colSpan, p.align);
        lastRow = qMax(lastRow, p.row + p.rowSpan - 1);
    }
    std::stable_sort(wide.begin(), wide.end(), [](const Placed& a, const Placed& b) { return a.row < b.row; });
    // A column span of -1 reaches to the last column; each such item gets a row of its own below
    // everything placed so far.
    for (const Placed& p : wide)
        grid->addItem(p.item, ++lastRow, 0, 1, -1, p.align);
    return bands;
}

int ShownFieldRows(QGridLayout* grid, int firstCol, int width)
{
    if (!grid)
        return 0;
    // A set, since label, control and button of one field share a row and must count once.
    QSet<int> rows;
    for (int i = 0; i < grid->count(); ++i) {
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
        if (col >= firstCol && col + colSpan <= firstCol + width && shown(grid->itemAt(i)))
            rows.insert(row);
    }
    return int(rows.size());
}

} // namespace shared
