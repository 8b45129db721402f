#include "repair/register.h"

#include "core/formregistry.h"
#include "repair/tcarpre_f.h"
#include "repair/tcarpreqry_f.h"
#include "shared/editor/trecordeditor.h"

namespace repair {

void registerRepair()
{
    FormRegistry::registerForm(QStringLiteral("TCarPre_F"), [](QWidget* owner) { return new TCarPre_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TCarPreQry_F"), [](QWidget* owner) { return new TCarPreQry_F(owner); });
    shared::DeclareEditorOutcome({"TCarPre_F", "bCarPre", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel});
}

} // namespace repair
