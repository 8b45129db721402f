#pragma once
// Routines of the purchasing library. Filled by purchasing::registerPurchasing().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

namespace hooks::purchasing {

// Reopens the stock-in document of a history row (its field values by name) in the given mode.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenInMemo{"TDBVar.ReopenInMemo", "进货单"};

} // namespace hooks::purchasing
