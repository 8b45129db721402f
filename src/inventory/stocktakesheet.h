#pragma once
// A stocktake sheet as plain data: what the window reads from its header and lines, what the
// checks, the save and the equalisation take. Quantities are the cells' texts.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

namespace inventory {

struct StocktakeHeader {
    QString unit, no, store, handler, remark;
    QDate date;
    QChar mode;  // 'A' new sheet, 'E' modify a saved one
};

struct StocktakeLine {
    int row = 0;  // grid row (1 …); 0 for a line made without a window
    QString goods, name, pattern, batch, validDate, book, counted, remark, listNo;
};

} // namespace inventory
