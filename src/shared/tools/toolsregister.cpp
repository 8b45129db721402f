/*
 * Connects the tool windows to the rest of the program: factories go into the form registry under
 * class names, and hooks receive the functions that open the manual and drive the navigator.
 */
#include "shared/tools/toolsregister.h"

#include "core/formregistry.h"
#include "core/hooks/shared.h"
#include "shared/tools/tcaculator_f.h"
#include "shared/tools/tnavi_f.h"
#include "shared/tools/tuserhelp_f.h"

namespace shared {

void registerToolWindows()
{
    // Opened (one instance, on top) by ShowCalculator and ShowTaxFeeCal of the openers.
    FormRegistry::registerForm(QStringLiteral("TCaculator_F"), [](QWidget* owner) { return new TCaculator_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TTaxFeeCal_F"), [](QWidget* owner) { return new TTaxFeeCal_F(owner); });
    hooks::shared::NHelpClick.set(&NHelpClick);
    hooks::shared::CreateNavigator.set(&CreateNavigator);
    hooks::shared::ApplyHideNavi.set(&ApplyHideNavi);
    // The navigator is looked up when the hook runs, not here, so a call without one does nothing.
    hooks::shared::ApplyParas.set([] {
        if (TNavi_F* navi = Navigator())
            navi->ApplyParas();
    });
    hooks::shared::ApplyEdition.set([] {
        if (TNavi_F* navi = Navigator())
            navi->ApplyEdition();
    });
}

} // namespace shared
