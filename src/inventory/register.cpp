/*
 * Connects the inventory windows to the rest of the program at start-up. Windows are registered
 * under their class names with a function that creates them for an owner, while a hook and the
 * reopen and history declarations let shared code reach this module without including its headers.
 * Nothing is opened here.
 */
#include "inventory/register.h"

#include "core/formregistry.h"
#include "core/hooks/inventory.h"
#include "inventory/stockviewers.h"
#include "inventory/tchkbillqry_f.h"
#include "inventory/tchkin_f.h"
#include "inventory/tchkqry_f.h"
#include "inventory/tmateflow_f.h"
#include "inventory/tmateflowqry_f.h"
#include "inventory/tpopinouthis_f.h"
#include "inventory/tqryhavenum_f.h"
#include "inventory/tqryremainnum_f.h"
#include "inventory/tqryresortdays_f.h"
#include "inventory/tqryunsalable_f.h"
#include "inventory/tstorenum_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/reopen/reopenchkin.h"
#include "shared/reopen/reopenmateflow.h"

namespace inventory {

void registerInventory()
{
    // The name is the lookup key, and the history declaration below repeats this one, so the two
    // texts have to stay identical. The window is built when the function is called, not at
    // registration.
    FormRegistry::registerForm(QStringLiteral("TPopInOutHis_F"),
                               [](QWidget* owner) { return new TPopInOutHis_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChkQry_F"), [](QWidget* owner) { return new TChkQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChkBillQry_F"), [](QWidget* owner) { return new TChkBillQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryUnSalable_F"), [](QWidget* owner) { return new TQryUnSalable_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryResortDays_F"),
                               [](QWidget* owner) { return new TQryResortDays_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryRemainNum_F"),
                               [](QWidget* owner) { return new TQryRemainNum_F(owner); });
    // Fills the core hook with a plain function, which lets core code call the table without
    // depending on this module.
    hooks::inventory::ShowStoreQuantityTable.set(&ShowStoreQuantityTable);
    FormRegistry::registerForm(QStringLiteral("TQryHaveNum_F"), [](QWidget* owner) { return new TQryHaveNum_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TChkIn_F"), [](QWidget* owner) { return new TChkIn_F(owner); });
    shared::DeclareReopener(QStringLiteral("ReopenChkIn"), [](const shared::ReopenSource&) { return shared::ChkInReopenMember(); });
    // Ties the history launcher to the registered window name and to the two grids it contains.
    shared::DeclareHistoryWindow(QStringLiteral("ShowInOutHis"),
                                 {QStringLiteral("TPopInOutHis_F"), {QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2")}});
    registerStockViewers();
    FormRegistry::registerForm(QStringLiteral("TMateFlow_F"), [](QWidget* owner) { return new TMateFlow_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TMateFlowQry_F"), [](QWidget* owner) { return new TMateFlowQry_F(owner); });
    // The member is fetched when the reopener is asked for, not while registering.
    shared::DeclareReopener(QStringLiteral("ReopenMateFlow"),
                            [](const shared::ReopenSource&) { return shared::MateFlowReopenMember(); });
}

} // namespace inventory
