#include "finance/register.h"

#include "finance/paymentwindows.h"

namespace finance {

void registerFinance()
{
    declarePaymentEntry();
}

} // namespace finance
