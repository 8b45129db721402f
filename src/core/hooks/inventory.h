#pragma once
// Routines of the inventory library. Filled by inventory::registerInventory().

#include <QString>

#include "core/hook.h"

namespace hooks::inventory {

// Latest stock of one goods item, titled with its name and model: a history popup of the shared
// library, which fills this hook.
inline Hook<void(const QString& materialId, const QString& title)> ShowLatestStock{"TDBVar.ShowLatestStock",
                                                                                   "最新库存"};

} // namespace hooks::inventory
