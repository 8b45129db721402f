// Every hook header, so that the registry holds every hook of the program whatever else is linked.
#include <algorithm>

#include "core/hooks/admin.h"
#include "core/hooks/clinic.h"
#include "core/hooks/finance.h"
#include "core/hooks/inventory.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/repair.h"
#include "core/hooks/reports.h"
#include "core/hooks/stockreport.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"

// Defined here so that whoever asks for the list links this file and with it every hook.
QList<HookBase*> HookBase::all()
{
    QList<HookBase*> hooks = registry();
    std::sort(hooks.begin(), hooks.end(), [](const HookBase* a, const HookBase* b) { return a->name() < b->name(); });
    return hooks;
}
