#pragma once
// Rows grouped, filtered and ordered in code as a statement's GROUP BY, HAVING and ORDER BY give
// them: for a report that groups its lines in the engine, joins the names to the groups after
// reading them, and then groups by the names. Values compare as the engine compares them: nulls
// alike and first, numbers by value, dates by time, texts by code point with the shorter padded
// with blanks (UTF8 with its trailing blanks not counting).

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace printing {
struct TDataRows;
}

namespace reports {

struct RowGrouping {
    QStringList keys;  // rows equal in all of these make one row (the first one's values)
    QStringList sums;  // added up over the group's rows (nulls skipped; none but nulls: null)
    // The HAVING: which groups stay (the row's values in the rows' field order); empty: all.
    std::function<bool(const QVariantList& row)> keep;
    // The ORDER BY, ascending; rows alike in it stay in the order of the other keys.
    QStringList order;
};

void GroupRows(printing::TDataRows& rows, const RowGrouping& grouping);

// -1, 0 or 1 as the engine orders two values (see above).
int CompareAsEngine(const QVariant& a, const QVariant& b);

} // namespace reports
