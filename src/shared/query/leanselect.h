#pragma once
// A lean statement over a wide line view: only the listed columns, each computed as the view
// computes it, over only the lookups those columns need, inside a derived table that keeps the
// view's column names, so that conditions, unit, own-records and kind filters append to it as to
// the view and give the view's rows. Reading every column of a wide view through a dozen outer
// joins costs as much as the engine's own work; a list needs a fraction of them.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>
#include <vector>

namespace shared {

// A column of the view: its name, its expression over the base table (alias a) and the lookups,
// and the lookup it reads (its alias; empty: the base table's own).
struct LeanColumn {
    const char* name;
    const char* expr;
    const char* join;
};

// A lookup of the view: its alias, its join text and the lookup it is reached through (empty: the
// base table).
struct LeanJoin {
    const char* alias;
    const char* sql;
    const char* via;
};

struct LeanView {
    const char* name;  // the view the columns come from ("V_aOutMemo")
    const char* from;  // " from aOutMemo a "
    std::span<const LeanColumn> columns;
    std::span<const LeanJoin> joins;
};

// The goods lookups the line views share (aMaterial m by a.Material_ID, and through it the goods'
// category, unit, colour and form names: b, t, md, u, co, rt), followed by a view's own.
std::vector<LeanJoin> GoodsLookupsAnd(std::initializer_list<LeanJoin> own);

// " select <columns> from (...) v where 1=1 ": the named columns (any case; unknown names are left
// out) with the view's values. Every column that needs no lookup can be filtered on, listed or not.
QString LeanSelect(const LeanView& view, const QStringList& columns);

// Every column of the view in the view's order.
QStringList LeanViewColumns(const LeanView& view);

// A statement built on LeanSelect as the same statement over the view itself, its conditions kept
// (what printing reads); any other text as it is.
QString LeanViewSql(const LeanView& view, const QString& leanSql);

} // namespace shared
