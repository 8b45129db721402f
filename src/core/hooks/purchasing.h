#pragma once
// Routines of the purchasing library. Filled by purchasing::registerPurchasing().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

class TDataGrid;

namespace hooks::purchasing {

// Reopens the stock-in document of a history row (its field values by name) in the given mode.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenInMemo{"TDBVar.ReopenInMemo", "进货单"};

// Reopens the purchase order of the grid's focused row: 'E' modify, any other letter browse. After
// a save the grid's query is read again and the order focused.
inline Hook<void(TDataGrid* query, QChar mode)> ReopenInDent{"TDBVar.ReopenInDent", "采购订单"};
// Receives the purchase order of the grid's focused row into stock (own-data rule); after the
// receiving the grid's query is read again and the order focused.
inline Hook<void(TDataGrid* query)> InDentToStock{"TDBVar.InDentToStock", "订单直接入库"};
// Reopens the supplier receipt of the grid's focused row: 'E' modify (own-data rule), any other
// letter browse; after a save the grid's query is read again and the receipt focused.
inline Hook<void(TDataGrid* query, QChar mode)> ReopenReceipt{"TDBVar.ReopenReceipt", "供应商回执单"};
// Receives the supplier receipt of the grid's focused row into stock; afterwards the grid's query
// is read again and the receipt focused.
inline Hook<void(TDataGrid* query)> ReceiptToStock{"TDBVar.ReceiptToStock", "回执单直接入库"};

} // namespace hooks::purchasing
