#pragma once
// The purchase order's reopener (TDBVar.ReopenInDent): the order of a query row in TInDent_F,
// modified ('E', own-data rule) or browsed (any other letter).

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace purchasing {

shared::ReopenMember InDentReopenMember();
void ReopenInDent(const shared::ReopenSource& source, QChar mode);
void ReopenInDent(TDataGrid* query, QChar mode);

// Receiving the order of a query row into stock (TDBVar.InDentToStock): TInDent_F in receive mode
// '1', under the own-data rule; after the receiving the query is read again on the order.
shared::ReopenMember InDentToStockMember();
void InDentToStock(const shared::ReopenSource& source);
void InDentToStock(TDataGrid* query);

} // namespace purchasing
