/*
 * Binds the shared supplier-paper saves to ReceiptTable(), so that receipt callers need not pass a
 * table.
 */
#include "purchasing/receiptsave.h"

#include "core/savebatch.h"

namespace purchasing {

SaveBatch ReceiptNewBatch(const ReceiptDraft& d) { return PaperNewBatch(ReceiptTable(), d); }

SaveBatch ReceiptModifyBatch(const ReceiptDraft& d) { return PaperModifyBatch(ReceiptTable(), d); }

// The caller passes the total that remains without the deleted line, since the batch stores it as
// given.
SaveBatch ReceiptLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total)
{
    return PaperLineDeleteBatch(ReceiptTable(), unit, number, lineKey, total);
}

QString ReceiptNumberRefusal(const ReceiptDraft& d) { return PaperNumberRefusal(ReceiptTable(), d); }

QString SaveNewReceipt(const ReceiptDraft& d) { return SaveNewPaper(ReceiptTable(), d); }

bool SaveModifiedReceipt(const ReceiptDraft& d) { return SaveModifiedPaper(ReceiptTable(), d); }

} // namespace purchasing
