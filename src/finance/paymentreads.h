#pragma once
// The partner's name, the payment-entry window's one read besides the settlement's own. Values bound.

#include <QString>

#include "finance/settlement.h"

namespace finance {

// The name of the customer or supplier of the current unit; empty when there is none.
QString ReadPartnerName(Side side, const QString& code);

} // namespace finance
