#pragma once
// The supplier receipt's saves: the supplier-paper saves (papersave.h) on aReceipt. A receipt
// that took over a purchase order marks that order 'R' (已回执) inside its own save.

#include <QString>

#include "purchasing/papersave.h"

class SaveBatch;

namespace purchasing {

using ReceiptLine = PaperLine;
using ReceiptDraft = PaperDraft;

SaveBatch ReceiptNewBatch(const ReceiptDraft& draft);
SaveBatch ReceiptModifyBatch(const ReceiptDraft& draft);
SaveBatch ReceiptLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total);
QString ReceiptNumberRefusal(const ReceiptDraft& draft);
QString SaveNewReceipt(const ReceiptDraft& draft);
bool SaveModifiedReceipt(const ReceiptDraft& draft);

} // namespace purchasing
