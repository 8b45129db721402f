#include "clinic/register.h"

#include "clinic/trecrecipe_f.h"
#include "core/formregistry.h"

namespace clinic {

void registerClinic()
{
    FormRegistry::registerForm(QStringLiteral("TRecRecipe_F"), [](QWidget* owner) { return new TRecRecipe_F(owner); });
}

} // namespace clinic
