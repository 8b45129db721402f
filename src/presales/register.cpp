#include "presales/register.h"

#include "core/formregistry.h"
#include "presales/toutprice_f.h"
#include "presales/tapact_f.h"
#include "presales/tahold_f.h"

namespace presales {

void registerPresales()
{
    FormRegistry::registerForm(QStringLiteral("TOutPrice_F"), [](QWidget* owner) { return new TOutPrice_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaPact_F"), [](QWidget* owner) { return new TaPact_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TaHold_F"), [](QWidget* owner) { return new TaHold_F(owner); });
}

} // namespace presales
