#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
}

} // namespace finance
