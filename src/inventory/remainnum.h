#pragma once
// Other units' stock: the snapshots the data exchange brings in (aRemainNum), read through
// V_aRemainNum. The query window (tqryremainnum_f.h) lists the current unit's snapshot by this
// declaration and these filters.

#include <QChar>
#include <QString>

#include "shared/query/tqueryform.h"

namespace inventory {

// The window's view, fields, captions and footers.
shared::QueryDeclaration RemainNumDeclaration();
// Appended to every query of the window: a zero quantity and service items are never listed (the
// unit term comes from the family).
shared::SqlTerm RemainNumFilters();
// The goods editor's kind for a goods number: 'F' for a service item ("FW..."), else 'M'.
QChar RemainNumGoodsKind(const QString& materialId);

} // namespace inventory
