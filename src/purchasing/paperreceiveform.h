#pragma once
// The receive mode's save of a purchasing paper's window (order or receipt): the quantity checks,
// the question, the receiving of the grid's lines as one save; on success "直接入库成功！",
// DocSaved set and the window closed.

#include <QList>
#include <QString>

#include "purchasing/paperreceive.h"

namespace shared {
class TDocEntryForm;
}

namespace purchasing {

// The grid's lines with goods and name as receiving lines (this-time quantity, batch, dates).
QList<PaperReceiveLine> PaperReceiveLines(const shared::TDocEntryForm& form);

// header: the paper's fields (its lines are taken from the grid); question: the confirmation asked
// (default No). False when refused, declined or failed (btnOK enabled again).
bool ReceivePaperFromForm(shared::TDocEntryForm& form, ReceivePaper paper, PaperReceiving header, const QString& question);

} // namespace purchasing
