#pragma once
// The stock-in document's reopener, TDBVar.ReopenInMemo: the document of the caller's row in a new
// TInMemo_F, shown modally, in mode 'E' modify, 'V' audit, 'F' special items, 'C' price adjustment
// or browse (any other letter). The refusals (own data, opening stock without VK, transfer-in and
// distribution-in documents for modify, settled documents) run before any window exists. The
// window is filled as it edits a document, so its own checks and save take the loaded document.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace purchasing {

// The declaration for the document of the row (its captions name the document's kind).
shared::ReopenMember InMemoReopenMember(const shared::ReopenSource& source);

void ReopenInMemo(const shared::ReopenSource& source, QChar mode);
void ReopenInMemo(TDataGrid* query, QChar mode);

} // namespace purchasing
