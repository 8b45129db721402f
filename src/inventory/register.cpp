#include "inventory/register.h"

#include "core/formregistry.h"
#include "inventory/tchkbillqry_f.h"
#include "inventory/tchkqry_f.h"
#include "inventory/tpopinouthis_f.h"
#include "shared/launchers/historypopups.h"

namespace inventory {

void registerInventory()
{
    FormRegistry::registerForm(QStringLiteral("TPopInOutHis_F"),
                               [](QWidget* owner) { return new TPopInOutHis_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChkQry_F"), [](QWidget* owner) { return new TChkQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChkBillQry_F"), [](QWidget* owner) { return new TChkBillQry_F(owner); });
    shared::DeclareHistoryWindow(QStringLiteral("ShowInOutHis"),
                                 {QStringLiteral("TPopInOutHis_F"), {QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2")}});
}

} // namespace inventory
