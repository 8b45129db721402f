#include "finance/register.h"

#include "core/formregistry.h"
#include "finance/incomequeries.h"
#include "finance/paymentwindows.h"
#include "finance/tiniamt_f.h"

namespace finance {

void registerFinance()
{
    declareIncomeQueries();
    declarePaymentEntry();
    FormRegistry::registerForm(QStringLiteral("TIniAmt_F"), [](QWidget* owner) { return new TIniAmt_F(owner); });
}

} // namespace finance
