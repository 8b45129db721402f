#include "clinic/register.h"

#include "clinic/recrecipereopen.h"
#include "clinic/trecrecipe_f.h"
#include "core/formregistry.h"
#include "shared/reopen/reopener.h"

namespace clinic {

void registerClinic()
{
    shared::DeclareReopener(QStringLiteral("ReopenRecRecipe"), [](const shared::ReopenSource&) { return RecRecipeReopenMember(); });
    FormRegistry::registerForm(QStringLiteral("TRecRecipe_F"), [](QWidget* owner) { return new TRecRecipe_F(owner); });
}

} // namespace clinic
