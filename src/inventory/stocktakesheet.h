#pragma once
// A stocktake sheet as plain data: its header and its counted lines, as the sheet window shows them.

#include <QChar>
#include <QDate>
#include <QString>

namespace inventory {

struct StocktakeHeader {
    QString unit, no, store, handler, remark;
    QDate date;
    QChar mode;
};

struct StocktakeLine {
    int row = 0;
    QString goods, name, pattern, batch, validDate, book, counted, remark, listNo;
};

}  // namespace inventory
