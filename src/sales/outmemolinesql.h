#pragma once
// The sales-out line list's statement. The line view V_aOutMemo reads every one of its ~120 columns
// through 14 outer joins and sorts them all for its DISTINCT (a line is one row without it: each
// lookup is by its code); the list needs a fraction of them. Its lean statement (shared/query/leanselect)
// computes each listed column as the view does, over only the lookups the listed columns need.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace sales {

// " select <columns> from (...) v where 1=1 ": the named columns of V_aOutMemo (names as the view
// spells them, any case; unknown names are left out) with the view's values. Every column of the
// view that needs no lookup table can be filtered on, listed or not.
QString OutLineSelect(const QStringList& columns);

// A statement built on OutLineSelect as the same statement over V_aOutMemo itself, conditions kept
// (printing reads the view's every column); any other text as it is.
QString OutLineViewSql(const QString& leanSql);

// Every column of V_aOutMemo in the view's order.
QStringList OutLineViewColumns();

// The columns the line query fetches: its fields less those its field rules hide, and the columns
// its commands read from the focused line.
QStringList OutLineQueryColumns(const QStringList& declaredFields);

// The whole line of a listed row as V_aOutMemo gives it, read by the row's key (for commands that
// need more than the list holds); the listed row itself when the line is gone.
QVariantMap OutLineRecord(const QString& unit, const QVariantMap& listed);

} // namespace sales
