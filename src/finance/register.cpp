#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"
#include "finance/tsupplierpay_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
    declareExpenseEntry();
}

} // namespace finance
