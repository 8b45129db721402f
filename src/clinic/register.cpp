#include "clinic/register.h"

namespace clinic {

void registerClinic()
{
}

} // namespace clinic
