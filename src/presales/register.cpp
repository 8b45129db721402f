#include "presales/register.h"

namespace presales {

void registerPresales()
{
}

} // namespace presales
