#pragma once
// Routines of the purchasing library. Filled by purchasing::registerPurchasing().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

class TDataGrid;

namespace hooks::purchasing {

// Reopens the stock-in document of a history row (its field values by name) in the given mode.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenInMemo{"TDBVar.ReopenInMemo", "进货单"};

// Receives the order of a query row (the grid's focused row) into stock: the order window in receive
// mode ('1'); DBVar->DocSaved tells whether something was received.
inline Hook<void(TDataGrid* query, QChar mode)> InDentToStock{"TDBVar.InDentToStock", "订单直接入库"};

} // namespace hooks::purchasing
