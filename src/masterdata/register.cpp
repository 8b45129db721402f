#include "masterdata/register.h"

namespace masterdata {

void registerMasterData()
{
}

} // namespace masterdata
