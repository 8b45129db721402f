#pragma once
// The stock-in kind filter of the stock-in queries (documents and lines): the kind letter in force
// (TDBVar::InKind) chooses the documents listed; 'A' lists every kind.

#include <QChar>
#include <QString>

#include "shared/query/queryconditions.h"

class QAction;

namespace shared {
class TQueryForm;
}

namespace purchasing {

// The filter of the kind letter followed by the common filter (no system-made documents, rows
// whose presentColumn is not empty); empty for 'A'. Values bound.
shared::SqlTerm StockInKindFilter(QChar kind, const QString& presentColumn);

// "显示所有单据" toggled (its tick turned already): the date words of a purchase return while the kind
// filter applies, else of a stock-in, on the range box and the grid's date and number columns;
// then "查询&Q".
void StockInAllPapersToggled(shared::TQueryForm* window, const QAction* allPapers);

} // namespace purchasing
