#include "clinic/register.h"

#include "clinic/recrecipereopen.h"
#include "clinic/trecmodal_f.h"
#include "clinic/trecmodalsave_f.h"
#include "clinic/trecrecipe_f.h"
#include "clinic/trecrecipeqry_f.h"
#include "core/hooks/clinic.h"
#include "core/formregistry.h"
#include "shared/editor/trecordeditor.h"
#include "shared/reopen/reopener.h"

namespace clinic {

void registerClinic()
{
    shared::DeclareReopener(QStringLiteral("ReopenRecRecipe"), [](const shared::ReopenSource&) { return RecRecipeReopenMember(); });
    FormRegistry::registerForm(QStringLiteral("TRecRecipe_F"), [](QWidget* owner) { return new TRecRecipe_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TRecModal_F"), [](QWidget* owner) { return new TRecModal_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TRecModalSave_F"), [](QWidget* owner) { return new TRecModalSave_F(owner); });
    shared::DeclareEditorOutcome({"TRecModal_F", "gRecModal", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel});
    FormRegistry::registerForm(QStringLiteral("TRecRecipeQry_F"), [](QWidget* owner) { return new TRecRecipeQry_F(owner); });
    hooks::clinic::PickRecRecipeHis.set([](const QString& name, QChar& action) { return PickRecRecipeHis(name, action); });
}

} // namespace clinic
