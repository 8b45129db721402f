#pragma once
// What each kind's set-up of the sales-out window shows and hides, by control or menu-item name:
// the transfer, the damage write-off, the front desk and its face settings.

#include <QStringList>

#include "sales/outmemorules.h"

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

// The window's kind with the edition, the operator's price rights and the front desk's settings.
OutEnv OutEnvNow(QChar outKind, const QString& docTypeCode, bool pos);

// The client picker's condition: the unit's clients of the chosen type (not at the front desk) or
// of the kind's types, and the salesperson's when one is entered (unless salespersons are staff).
QString OutClientPickFilter(const QString& unit, QChar outKind, bool typeShown, const QString& type, bool pos,
                            const QString& seller);

}  // namespace sales
