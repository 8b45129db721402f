#include "shared/tools/toolsregister.h"

#include "core/hooks/shared.h"
#include "shared/tools/tcaculator_f.h"
#include "shared/tools/tnavi_f.h"
#include "shared/tools/tuserhelp_f.h"

namespace shared {

void registerToolWindows()
{
    hooks::shared::ShowCalculator.set(&ShowCalculator);
    hooks::shared::ShowTaxFeeCal.set(&ShowTaxFeeCal);
    hooks::shared::NHelpClick.set(&NHelpClick);
    hooks::shared::CreateNavigator.set(&CreateNavigator);
    hooks::shared::ApplyHideNavi.set(&ApplyHideNavi);
}

} // namespace shared
