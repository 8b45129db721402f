#pragma once
// Routines of the sales library. Filled by sales::registerSales().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

namespace hooks::sales {

// Reopens the sales-out document of a history row (its field values by name) in the given mode.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenOutMemo{"TDBVar.ReopenOutMemo", "销货单"};

} // namespace hooks::sales
