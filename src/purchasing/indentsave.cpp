/*
 * Binds the shared paper saves to the purchase order: the functions pass InDentTable() and their
 * own arguments to the matching Paper function and return its result, so a change to how orders
 * are saved in those functions reaches whatever else calls them.
 */
#include "purchasing/indentsave.h"

#include "core/savebatch.h"

namespace purchasing {

SaveBatch InDentNewBatch(const InDentDraft& d) { return PaperNewBatch(InDentTable(), d); }

SaveBatch InDentModifyBatch(const InDentDraft& d) { return PaperModifyBatch(InDentTable(), d); }

SaveBatch InDentLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total)
{
    return PaperLineDeleteBatch(InDentTable(), unit, number, lineKey, total);
}

void AddInDentState(SaveBatch& b, const QString& unit, const QString& number, double total)
{
    AddPaperState(b, InDentTable(), unit, number, total);
}

QString InDentNumberRefusal(const InDentDraft& d) { return PaperNumberRefusal(InDentTable(), d); }

QString SaveNewInDent(const InDentDraft& d) { return SaveNewPaper(InDentTable(), d); }

bool SaveModifiedInDent(const InDentDraft& d) { return SaveModifiedPaper(InDentTable(), d); }

} // namespace purchasing
