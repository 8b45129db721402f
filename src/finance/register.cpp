#include "finance/register.h"

namespace finance {

void registerFinance() {}

} // namespace finance
