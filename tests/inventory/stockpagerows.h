#pragma once
// A stock page's rows compared with its view's: every row as the view's columns, sorted.

#include <QStringList>

#include "core/grid/tquerymodel.h"

inline QStringList StockRowsAsView(const TQueryModel& q, const TQueryModel& view)
{
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < view.fieldCount(); ++f)
            cells << view.fieldName(f).toUpper() + QLatin1Char('=') + q.value(r, view.fieldName(f)).toString();
        out << cells.join(QLatin1Char(' '));
    }
    out.sort();
    return out;
}
