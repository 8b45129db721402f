#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/moneywindows.h"
#include "finance/tbizamtqry_f.h"
#include "finance/paymentwindows.h"
#include "finance/tdebtstatement_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
    declareDebtStatements();
    declareMoneyWindows();
    declareTurnoverQuery();
}

} // namespace finance
