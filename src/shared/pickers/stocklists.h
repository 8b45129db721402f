#pragma once
// The read-only stock lists of a goods item: stock on hand per store (or store and batch) and the
// quantities reserved, both in the current unit. The builders need no window.

#include <QString>

#include "shared/pickers/goodspickers.h"

namespace shared {

struct StockListContext {
    bool firebird = true;
    bool needInAudit = false;  // Need_InAudit = "Y"
    bool viewHold = false;     // ViewHold = "Y"
    bool byBatch = false;      // OutArith = "B" or ViewBatch_No = "Y"
    bool p1 = false;           // may see purchase prices: the stock value column
    bool p2 = false;           // may see retail prices: the reserved value column
    QString goodsTitle;
    QString curComUnit;
    static StockListContext current();
};

// The held variants (viewHold) end in the placeholder HoldNum that the grid popup fills.
PickerSql ListStockSql(const QString& filter, const StockListContext& c);
PickerSql ListHoldNumSql(const QString& filter, const StockListContext& c);

void ListStock(const QString& text, const QString& filter);
void ListHoldNum(const QString& text, const QString& filter);

} // namespace shared
