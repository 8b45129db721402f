/*
 * Ties each GSP window class name to a factory, with one shared window class serving all registers
 * and told apart by the description it receives.
 */
#include "clinic/gspwindows.h"

#include "clinic/gspregisters.h"
#include "clinic/tgspregister_f.h"
#include "clinic/tgsprpt_f.h"
#include "core/formregistry.h"
#include "shared/editor/trecordeditor.h"

namespace clinic {

void registerGspWindows()
{
    for (const GspRegister& reg : GspRegisters()) {
        // The factory runs long after this loop, so it captures a pointer into the static list of
        // GspRegisters().
        const GspRegister* r = &reg;
        FormRegistry::registerForm(QLatin1String(reg.formClass), [r](QWidget* owner) { return new TGspRegister_F(*r, owner); });
        // A failing statement keeps the record open with what was typed, for another try.
        shared::DeclareEditorOutcome({reg.formClass, reg.table, shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                      shared::CloseQuestion::YesNo, false});
    }
    FormRegistry::registerForm(QStringLiteral("TGSPRpt_F"), [](QWidget* owner) { return new TGSPRpt_F(owner); });
}

} // namespace clinic
