#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"
#include "finance/tdebtstatement_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
    declareDebtStatements();
}

} // namespace finance
