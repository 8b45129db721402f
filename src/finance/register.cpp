#include "finance/register.h"

#include "finance/incomequeries.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
}

} // namespace finance
