#include "clinic/register.h"

#include "clinic/recrecipereopen.h"
#include "shared/reopen/reopener.h"

namespace clinic {

void registerClinic()
{
    shared::DeclareReopener(QStringLiteral("ReopenRecRecipe"), [](const shared::ReopenSource&) { return RecRecipeReopenMember(); });
}

} // namespace clinic
