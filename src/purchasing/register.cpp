#include "purchasing/register.h"

#include "core/formregistry.h"
#include "purchasing/tindent_f.h"

namespace purchasing {

void registerPurchasing()
{
    FormRegistry::registerForm(QStringLiteral("TInDent_F"), [](QWidget* owner) { return new TInDent_F(owner); });
}

} // namespace purchasing
