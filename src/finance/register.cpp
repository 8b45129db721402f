#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"
#include "finance/tsupplierget_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
    declareIncomeEntry();
}

} // namespace finance
