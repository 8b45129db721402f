/*
 * Builds selects that stand in for a database view but join only the lookup tables the wanted
 * columns need. LeanSelect ends its statement in kLeanEnd, so callers can append conditions, and
 * LeanViewSql looks for that same text to move those conditions onto the real view.
 */
#include "shared/query/leanselect.h"

#include <QSet>

namespace shared {

namespace {

// Ignores case; the pointer refers into the view and lasts only as long as it does.
const LeanColumn* leanColumn(const LeanView& view, const QString& name)
{
    for (const LeanColumn& c : view.columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// An alias that is not listed, such as an empty one, gives null, which ends the walk along via.
const LeanJoin* leanJoin(const LeanView& view, const QString& alias)
{
    for (const LeanJoin& j : view.joins)
        if (alias == QLatin1String(j.alias))
            return &j;
    return nullptr;
}

const QString kLeanEnd = QStringLiteral(") v where 1=1 ");

} // namespace

// Joins are emitted in list order, so m comes before the lookups that use its columns, and the
// view's own joins may refer to any of these.
std::vector<LeanJoin> GoodsLookupsAnd(std::initializer_list<LeanJoin> own)
{
    std::vector<LeanJoin> joins{
        {"m", " left outer join aMaterial m on m.Material_ID = a.Material_ID ", ""},
        {"b", " left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType ", "m"},
        {"t", " left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = "
              "m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType ", "m"},
        {"md", " left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID ",
         "m"},
        {"u", " left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit ", "m"},
        {"co", " left outer join cColor co on co.Color_ID = m.Color_ID ", "m"},
        {"rt", " left outer join cReagentType rt on rt.ReagentType_ID = m.ReagentType_ID ", "m"},
    };
    joins.insert(joins.end(), own.begin(), own.end());
    return joins;
}

// Unknown and repeated names are skipped; if none remain, the select takes *.
QString LeanSelect(const LeanView& view, const QStringList& columns)
{
    QStringList listed;
    QSet<QString> joins;
    for (const QString& name : columns) {
        const LeanColumn* c = leanColumn(view, name);
        if (!c || listed.contains(QLatin1String(c->name)))
            continue;
        listed << QString::fromLatin1(c->name);
        // The lookup and those it is reached through.
        for (const LeanJoin* j = leanJoin(view, QString::fromLatin1(c->join)); j; j = leanJoin(view, QString::fromLatin1(j->via)))
            joins << QString::fromLatin1(j->alias);
    }
    // The inner list holds the listed columns and every column the base table gives alone.
    QStringList inner;
    // Base columns stay available to appended conditions, whereas a lookup column can be tested
    // only if it was requested.
    for (const LeanColumn& c : view.columns)
        if (QLatin1String(c.join).isEmpty() || listed.contains(QLatin1String(c.name)))
            inner << QString::fromUtf8(c.expr) + QStringLiteral(" as ") + QString::fromLatin1(c.name);
    QString from = QString::fromLatin1(view.from);
    // Walks the view's list because the set has no order: a column from t needs m joined first.
    for (const LeanJoin& j : view.joins)
        if (joins.contains(QLatin1String(j.alias)))
            from += QString::fromLatin1(j.sql);
    return QStringLiteral(" select ") + (listed.isEmpty() ? QStringLiteral("*") : listed.join(QStringLiteral(", ")))
        + QStringLiteral(" from (select ") + inner.join(QStringLiteral(", ")) + from + kLeanEnd;
}

QStringList LeanViewColumns(const LeanView& view)
{
    QStringList out;
    for (const LeanColumn& c : view.columns)
        out << QString::fromLatin1(c.name);
    return out;
}

// Returns text without the marker unchanged; otherwise keeps only what follows it and selects
// every view column.
QString LeanViewSql(const LeanView& view, const QString& leanSql)
{
    const int at = leanSql.indexOf(kLeanEnd);
    if (at < 0)
        return leanSql;
    return QStringLiteral(" select * from ") + QString::fromLatin1(view.name) + QStringLiteral(" where 1=1 ")
        + leanSql.mid(at + kLeanEnd.size());
}

} // namespace shared
