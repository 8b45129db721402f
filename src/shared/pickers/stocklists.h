#pragma once
// The read-only stock lists of a goods item: stock on hand per store (or store and batch) and the
// quantities reserved, both in the current unit. The builders need no window.

#include <QString>

#include "shared/pickers/goodspickers.h"

namespace shared {

// The held variants (viewHold) end in the placeholder HoldNum that the grid popup fills.
PickerSql ListStockSql(const QString& filter, const PickEnv& c);
PickerSql ListHoldNumSql(const QString& filter, const PickEnv& c);

PickedRow ListStock(const QString& text, const QString& filter);
PickedRow ListHoldNum(const QString& text, const QString& filter);

} // namespace shared
