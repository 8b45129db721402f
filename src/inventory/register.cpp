#include "inventory/register.h"

#include "core/formregistry.h"
#include "inventory/tpopinouthis_f.h"

namespace inventory {

void registerInventory()
{
    FormRegistry::registerForm(QStringLiteral("TPopInOutHis_F"),
                               [](QWidget* owner) { return new TPopInOutHis_F(owner); });
}

} // namespace inventory
