#pragma once
// What each kind's set-up of the sales-out window shows and hides, by control or menu-item name:
// the transfer, the damage write-off, the front desk and its face settings.

#include <QStringList>

namespace sales {

struct OutNames {
    QStringList show;
    QStringList hide;
};

// 库间调拨: the target store shown, the client's boxes hidden, the source store shown.
const OutNames& TransferNames();
// 报损: what a write-off has no use for; the typed client name stays.
const OutNames& DamageNames();
// The front desk: its tool bar and header thinned to the sale (the source-paper items apart).
const OutNames& PosNames();
// The front desk's face settings: the payment method, the client and the salesperson on request.
QStringList PosFaceHidden(bool hideAmtMode, bool hideClient, bool hideSeller);

}  // namespace sales
