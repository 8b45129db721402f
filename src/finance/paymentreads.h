#pragma once
// The small reads of the payment-entry window besides the settlement's own: the partner's name and
// the sales document a list node names (for its browser). Values bound.

#include <QString>
#include <QVariantMap>

#include "finance/settlement.h"

namespace finance {

// The name of the customer or supplier of the current unit; empty when there is none.
QString ReadPartnerName(Side side, const QString& code);
// The header row of the current unit's sales document as the sales browser takes it.
QVariantMap ReadOutMemoRow(const QString& outBaseNo);

} // namespace finance
