#include "shared/register.h"

#include "shared/launchers/querylauncher.h"

namespace shared {

void registerShared()
{
    registerLaunchers();
}

} // namespace shared
