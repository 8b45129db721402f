/*
 * Ties the class names of the three entry windows and the three query windows to functions that
 * create them, so that a window can be opened by name.
 */
#include "presales/register.h"

#include "core/formregistry.h"
#include "presales/toutprice_f.h"
#include "presales/tapact_f.h"
#include "presales/tahold_f.h"
#include "presales/tpresalesqry_f.h"

namespace presales {

void registerPresales()
{
    // The key is the class name as PresalesQryMember holds it in entryClass or formClass. The
    // lambda builds the window only when called, with the owner as its parent.
    FormRegistry::registerForm(QStringLiteral("TOutPrice_F"), [](QWidget* owner) { return new TOutPrice_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaPact_F"), [](QWidget* owner) { return new TaPact_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaHold_F"), [](QWidget* owner) { return new TaHold_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TOutPriceQry_F"), [](QWidget* owner) { return new TOutPriceQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaPactQry_F"), [](QWidget* owner) { return new TaPactQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaHoldQry_F"), [](QWidget* owner) { return new TaHoldQry_F(owner); });
}

} // namespace presales
