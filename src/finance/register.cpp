#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentQueries();
    declarePaymentEntry();
}

} // namespace finance
