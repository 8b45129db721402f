/*
 * Ties the clinic windows to the rest of the program at start-up. Windows are stored in
 * FormRegistry as factories under their class names, so an opener needs the name and an owner and
 * not the class itself. Reopeners and hooks are declared beside them, which lets core code call
 * into this library without including it.
 */
#include "clinic/register.h"

#include "clinic/gspwindows.h"
#include "clinic/medicarereopen.h"
#include "clinic/recrecipereopen.h"
#include "clinic/tmedicare_f.h"
#include "clinic/tmedicareqry_f.h"
#include "clinic/tprebook_f.h"
#include "clinic/trecipe_f.h"
#include "clinic/trecipeqry_f.h"
#include "clinic/trecmodal_f.h"
#include "clinic/trecmodalsave_f.h"
#include "clinic/trecrecipe_f.h"
#include "clinic/trecrecipeqry_f.h"
#include "core/formregistry.h"
#include "core/hooks/clinic.h"
#include "shared/editor/trecordeditor.h"
#include "shared/reopen/reopener.h"

namespace clinic {

void registerClinic()
{
    // The reopening source is ignored: the answer is RecRecipeReopenMember() whatever the source
    // is.
    shared::DeclareReopener(QStringLiteral("ReopenRecRecipe"), [](const shared::ReopenSource&) { return RecRecipeReopenMember(); });
    FormRegistry::registerForm(QStringLiteral("TRecRecipe_F"), [](QWidget* owner) { return new TRecRecipe_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TRecModal_F"), [](QWidget* owner) { return new TRecModal_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TRecModalSave_F"), [](QWidget* owner) { return new TRecModalSave_F(owner); });
    shared::DeclareEditorOutcome({"TRecModal_F", "gRecModal", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel});
    FormRegistry::registerForm(QStringLiteral("TRecipeQry_F"), [](QWidget* owner) { return new TRecipeQry_F(owner); });
    // EditRecipe fits the hook's signature and is set directly, with no lambda between.
    hooks::clinic::EditRecipe.set(&EditRecipe);
    FormRegistry::registerForm(QStringLiteral("TPreBook_F"), [](QWidget* owner) { return new TPreBook_F(owner); });
    registerGspWindows();
    FormRegistry::registerForm(QStringLiteral("TRecRecipeQry_F"), [](QWidget* owner) { return new TRecRecipeQry_F(owner); });
    // action is passed on by reference, so what PickRecRecipeHis() writes into it reaches the
    // hook's caller.
    hooks::clinic::PickRecRecipeHis.set([](const QString& name, QChar& action) { return PickRecRecipeHis(name, action); });
    shared::DeclareReopener(QStringLiteral("ReopenMediCare"), [](const shared::ReopenSource&) { return MediCareReopenMember(); });
    FormRegistry::registerForm(QStringLiteral("TMediCare_F"), [](QWidget* owner) { return new TMediCare_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TMediCareQry_F"), [](QWidget* owner) { return new TMediCareQry_F(owner); });
}

} // namespace clinic
