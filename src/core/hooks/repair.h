#pragma once
// Routines of the repair-shop library. Filled by repair::registerRepair().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

namespace hooks::repair {

// Reopens the repair order of a row of V_bCarSubFix (its field values by name): '0' browses,
// 'E' modifies.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenCarFix{"TDBVar.ReopenCarFix", "报修单"};

} // namespace hooks::repair
