#pragma once
// The stock pass of a sales-out validation: the stock cells refreshed, quantities against stock
// (first in, first out or by batch, with the re-pick of a short batch), repeated goods, held
// quantities, and in mode 'E' the change-log lines the save writes.

#include <QList>
#include <QString>
#include <optional>

#include "sales/outvalidate.h"

namespace sales {

// The stock of each (goods, store) pair, read at once; nullopt when the read failed (shown).
struct OutStockKey {
    QString goods;
    QString store;
    QString batch;  // empty: every batch
};
std::optional<QList<double>> ReadOutStocks(const QList<OutStockKey>& keys);

std::optional<Fault> OutStockChecks(OutCheckRun& r);

// Mode 'E': the date, quantity and price changes against the values as loaded.
QStringList OutChangeLogLines(SalesOutDraft& d, const QDate& loadedDate);

}  // namespace sales
