#pragma once
// The names the finance entry windows look up: the partner's and the income or expense type's.
// Values bound.

#include <QString>

#include "finance/settlement.h"

namespace finance {

// The name of the customer or supplier of the unit (empty: the current unit); empty when there is
// none or the code is blank.
QString ReadPartnerName(Side side, const QString& code, const QString& unit = {});
// The name of the income type (receipt side, cEarnType) or expense type (payment side, cPayType);
// empty when the code is no number or names no type.
QString ReadLedgerTypeName(Side side, const QString& typeId);

} // namespace finance
