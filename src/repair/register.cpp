#include "repair/register.h"

namespace repair {

void registerRepair()
{
}

} // namespace repair
