#pragma once
// The goods the goods picker chose, written into a sales-out line without a window.

#include <QString>

#include "sales/outlookup.h"

namespace sales {

// Codes and names, cost, the catalogue's lowest and retail prices, the catalogue's default
// quantity (unless hidden or a return) or defaultQty for an empty or zero one, the price and the
// discount; with stockFromPicker the picker's store and remaining stock.
void OutFillPickedGoods(DocLine& l, const PickedRow& f, const OutGoodsRow& catalog, const OutRouteEnv& env,
                        const QString& defaultQty, bool hideDefNum, bool stockFromPicker);

}  // namespace sales
