#include "inventory/register.h"

#include "core/formregistry.h"
#include "inventory/tpopinouthis_f.h"
#include "inventory/tqryunsalable_f.h"
#include "shared/launchers/historypopups.h"

namespace inventory {

void registerInventory()
{
    FormRegistry::registerForm(QStringLiteral("TPopInOutHis_F"),
                               [](QWidget* owner) { return new TPopInOutHis_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryUnSalable_F"), [](QWidget* owner) { return new TQryUnSalable_F(owner); });
    shared::DeclareHistoryWindow(QStringLiteral("ShowInOutHis"),
                                 {QStringLiteral("TPopInOutHis_F"), {QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2")}});
}

} // namespace inventory
