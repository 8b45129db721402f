#include "finance/register.h"

#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"
#include "finance/tdebtstatement_f.h"
#include "finance/tsupplierget_f.h"
#include "finance/tsupplierpay_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentQueries();
    declarePaymentEntry();
    declareDebtStatements();
    declareIncomeEntry();
    declareExpenseEntry();
}

} // namespace finance
