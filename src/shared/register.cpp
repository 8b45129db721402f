#include "shared/register.h"

namespace shared {

void registerShared()
{
}

} // namespace shared
