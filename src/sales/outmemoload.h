#pragma once
// The sales-out window's own load of a saved document (TOutMemo_F::LoadOutMemo, beside the loader
// it reuses) and the repair edition's draw of a repair order into a new sales-out: the order picked
// by number or plate, or brought back from the repair-order query; an order that already has a
// sales-out loads that one for modification, otherwise its car, client, 领料人 and service items
// are taken over (any number of sales-outs per order with OneFixToMutiOut).

#include <QString>

namespace sales {

// The orders the repair-order pickers offer: those reported, and with ListMoreFix or
// OneFixToMutiOut also those whose parts were already drawn.
QString RepairOrderPickCondition();

// The text the repair-order and plate fields show until an order is chosen.
inline const QString& RepairFieldPlaceholder()
{
    static const QString text = QStringLiteral("请选择...");
    return text;
}

} // namespace sales
