#pragma once
// The payment reopeners (TDBVar.ReopenSupplyIn, TDBVar.ReopenGoAmt): the receipt or payment of the
// caller's row in a second, modal TSupplyIn_F or TGoAmt_F, modified ('E', under the own-data rule)
// or browsed (any other letter). The window loads the entry and its allocation rows itself
// (LoadPayment) and remembers how to take the old allocation back; after a save the caller is read
// again and positioned on the entry.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember SupplyInReopenMember();
ReopenMember GoAmtReopenMember();

void ReopenSupplyIn(const ReopenSource& source, QChar mode);
void ReopenSupplyIn(TDataGrid* query, QChar mode);
void ReopenGoAmt(const ReopenSource& source, QChar mode);
void ReopenGoAmt(TDataGrid* query, QChar mode);

} // namespace shared
