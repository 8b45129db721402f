#include "presales/register.h"

#include "core/formregistry.h"
#include "presales/toutprice_f.h"

namespace presales {

void registerPresales()
{
    FormRegistry::registerForm(QStringLiteral("TOutPrice_F"), [](QWidget* owner) { return new TOutPrice_F(owner); });
}

} // namespace presales
