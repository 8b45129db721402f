/*
 * Does GROUP BY, HAVING and ORDER BY on rows already in memory. GroupRows turns field names into
 * column indexes, converts the key values to Cells once, sorts row numbers so that equal keys lie
 * together, and then folds each run of equal rows into one. The same cell comparison serves the
 * sort, the search for group ends and the final ordering, so they cannot disagree about which
 * values are equal.
 */
#include "reports/rowgrouping.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>
#include <vector>

#include "printing/engine/report.h"

namespace reports {

namespace {

// A value ready to compare: its kind (in the engine's order of nulls first) and its number or text.
struct Cell {
    enum Kind { Null, Number, Text } kind = Null;
    double number = 0;
    QString text;
};

bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Reduces a value to something comparable. Null is tested before the type, so a typed null, such
// as an empty date, still counts as Null; types that are neither dates nor numbers are compared as
// text.
Cell cellOf(const QVariant& v)
{
    Cell c;
    if (v.isNull())
        return c;
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        c.kind = Cell::Number;
        c.number = double(v.toDate().toJulianDay()) * 86400000.0;
        return c;
    case QMetaType::QDateTime:
        c.kind = Cell::Number;
        c.number = double(v.toDateTime().toMSecsSinceEpoch());
        return c;
    default:
        break;
    }
    if (isNumber(v)) {
        c.kind = Cell::Number;
        c.number = v.toDouble();
        return c;
    }
    c.kind = Cell::Text;
    c.text = v.toString();
    return c;
}

// A UTF-16 unit in the order of the code points: surrogates after the rest of the basic plane.
char16_t codePointOrder(char16_t u)
{
    // Surrogates move up and the units above them move down to fill the gap: 0xD800 becomes
    // 0xF800, 0xE000 becomes 0xD800 and 0xFFFF becomes 0xF7FF. The order stays one-to-one.
    if (u >= 0xD800 && u <= 0xDFFF)
        return char16_t(u + 0x2000);
    if (u >= 0xE000)
        return char16_t(u - 0x800);
    return u;
}

int compareText(const QString& a, const QString& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter text reads as blanks past its end, so "AB" equals "AB " but comes before
        // "ABC".
        const char16_t x = i < a.size() ? a.at(i).unicode() : u' ';
        const char16_t y = i < b.size() ? b.at(i).unicode() : u' ';
        if (x != y)
            return codePointOrder(x) < codePointOrder(y) ? -1 : 1;
    }
    return 0;
}

int compareCells(const Cell& a, const Cell& b)
{
    // Different kinds are ordered by the enum's sequence, so reordering Kind would change where
    // nulls sort.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case Cell::Null:
        return 0;
    case Cell::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case Cell::Text:
        return compareText(a.text, b.text);
    }
    return 0;
}

std::vector<int> columnsOf(const printing::TDataRows& rows, const QStringList& fields)
{
    std::vector<int> cols;
    // Fields the rows do not have are dropped silently. If no key is found, all rows compare equal
    // and fold into one group.
    for (const QString& f : fields)
        if (const int c = rows.column(f); c >= 0)
            cols.push_back(c);
    return cols;
}

} // namespace

int CompareAsEngine(const QVariant& a, const QVariant& b) { return compareCells(cellOf(a), cellOf(b)); }

void GroupRows(printing::TDataRows& rows, const RowGrouping& grouping)
{
    const std::vector<int> keys = columnsOf(rows, grouping.keys);
    const std::vector<int> sums = columnsOf(rows, grouping.sums);
    const std::vector<int> order = columnsOf(rows, grouping.order);
    // Sorted by the order's key columns, then the other keys: rows of one group side by side, and
    // the groups already in their order when the order names keys only.
    std::vector<int> sortCols;
    bool orderByKeys = true;
    for (const int c : order) {
        if (std::find(keys.begin(), keys.end(), c) != keys.end())
            sortCols.push_back(c);
        else
            orderByKeys = false;
    }
    // One order field outside the keys makes the first sort useless as final order; the groups are
    // then sorted again at the end.
    if (!orderByKeys)
        sortCols.clear();
    for (const int c : keys)
        if (std::find(sortCols.begin(), sortCols.end(), c) == sortCols.end())
            sortCols.push_back(c);

    const int n = rows.count();
    const size_t width = sortCols.size();
    std::vector<Cell> cells(size_t(n) * width);
    for (int r = 0; r < n; ++r)
        for (size_t k = 0; k < width; ++k)
            cells[size_t(r) * width + k] = cellOf(rows.Rows[r].value(sortCols[k]));
    const auto compareRows = [&](int a, int b) {
        for (size_t k = 0; k < width; ++k)
            if (const int c = compareCells(cells[size_t(a) * width + k], cells[size_t(b) * width + k]))
                return c;
        return 0;
    };
    std::vector<int> at(static_cast<size_t>(n));
    std::iota(at.begin(), at.end(), 0);
    // Stability keeps the earliest row of each group in front, and that row supplies the values
    // outside the sums.
    std::stable_sort(at.begin(), at.end(), [&](int a, int b) { return compareRows(a, b) < 0; });

    QList<QVariantList> grouped;
    for (size_t i = 0; i < at.size();) {
        QVariantList row = std::move(rows.Rows[at[i]]);
        std::vector<double> total(sums.size(), 0);
        std::vector<bool> any(sums.size(), false);
        size_t j = i;
        for (; j < at.size() && (j == i || compareRows(at[i], at[j]) == 0); ++j) {
            // The first row has been moved out of rows.Rows, so it must be read from row.
            // compareRows is unaffected, as it looks only at the cells.
            const QVariantList& other = j == i ? row : rows.Rows[at[j]];
            for (size_t s = 0; s < sums.size(); ++s) {
                const QVariant& v = other.value(sums[s]);
                if (!v.isNull()) {
                    total[s] += v.toDouble();
                    any[s] = true;
                }
            }
        }
        for (size_t s = 0; s < sums.size(); ++s)
            if (sums[s] < row.size())
                row[sums[s]] = any[s] ? QVariant(total[s]) : QVariant(QMetaType(QMetaType::Double));
        // The filter runs after the sums are written, so it sees group totals.
        if (!grouping.keep || grouping.keep(row))
            grouped << std::move(row);
        i = j;
    }
    // Needed when the order names a field such as a sum. Being stable, it leaves groups that tie
    // in the key order of the first sort.
    if (!orderByKeys)
        std::stable_sort(grouped.begin(), grouped.end(), [&](const QVariantList& a, const QVariantList& b) {
            for (const int c : order)
                if (const int d = CompareAsEngine(a.value(c), b.value(c)))
                    return d < 0;
            return false;
        });
    rows.Rows = std::move(grouped);
}

} // namespace reports
