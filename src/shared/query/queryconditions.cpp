/*
 * Keeps the list of conditions a user has built, each as an SQL term with bound values and the
 * words that describe it. AddCondition turns one set of inputs into zero or more entries, skips
 * repeats and, for an "or", merges into the last entry; the variant decides which steps apply.
 * sql() joins the terms for the statement and words() gives the texts, both in list order.
 * Placeholders and values must stay in the same order through every change.
 */
#include "shared/query/queryconditions.h"

#include "core/statement.h"

namespace shared {

namespace {

const QString kAnd = QStringLiteral("并且");

bool isTextKind(FieldKind kind) { return kind == FieldKind::Text || kind == FieldKind::Code; }

// Where `part` stands in `whole` with the same values bound to its placeholders.
bool containsTerm(const SqlTerm& whole, const SqlTerm& part)
{
    // The number of "?" before the match is the index of its first value. In "(a = ? or b = ?)"
    // with {1, 2}, the part " or b = ?" has one before it, so its value is compared with the
    // second, 2. A match with other values does not end the search.
    for (qsizetype at = whole.sql.indexOf(part.sql); at >= 0; at = whole.sql.indexOf(part.sql, at + 1)) {
        const qsizetype first = whole.sql.left(at).count(QLatin1Char('?'));
        if (first + part.values.size() > whole.values.size())
            continue;
        if (whole.values.mid(first, part.values.size()) == part.values)
            return true;
    }
    return false;
}

} // namespace

QueryConditions::QueryConditions(QueryVariant variant, bool firebird) : m_variant(variant), m_firebird(firebird) {}

// "%ab%" gives varchar(8). An empty value gives varchar(1), since a length of zero is not valid.
QString QueryConditions::TextParam(const QString& value)
{
    // Sized by the value, not by the column: a bound LIKE pattern longer than the column stays valid.
    // Twice the characters, so that a double-byte code page on SQL Server holds it too.
    return QStringLiteral("cast(? as varchar(%1))").arg(qMax<qsizetype>(1, value.size() * 2));
}

QString QueryConditions::DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Compares the displayed words only, whereas hasTerm compares SQL and values. AddCondition picks
// one or the other by step and variant.
bool QueryConditions::hasWords(const QString& words) const
{
    for (const QueryCondition& c : m_list)
        if (c.words == words)
            return true;
    return false;
}

bool QueryConditions::hasTerm(const SqlTerm& term) const
{
    for (const QueryCondition& c : m_list)
        if (c.term == term)
            return true;
    return false;
}

void QueryConditions::append(const SqlTerm& term, const QString& words) { m_list.append({term, words}); }

// Returns whether the list changed. The date range and the disabled-goods step need no field, so
// they can add an entry even when a later step gives up; from there on the early exits return what
// they did.
bool QueryConditions::AddCondition(const ConditionInput& in, QString* valueWritten)
{
    bool changed = false;
    const bool hasDateRange = m_variant != QueryVariant::NoDateRange && m_variant != QueryVariant::DisabledGoodsHidden;

    // 1. The date range, once for the same dates.
    if (hasDateRange && in.dateTicked && !in.dateField.isEmpty()) {
        const QString begin = DateText(in.beginDate);
        const QString end = DateText(in.endDate);
        // With EndDatePlusOne an end date of 2024-01-31 is bound as 2024-02-01, so times during
        // the last day fall inside the range. The words still show the date that was chosen.
        const QString upper = m_variant == QueryVariant::EndDatePlusOne ? DateText(in.endDate.addDays(1)) : end;
        const SqlTerm term{QStringLiteral(" and (") + in.dateField + QStringLiteral(" between ") + TextParam(begin)
                               + QStringLiteral(" and ") + TextParam(upper) + QLatin1Char(')'),
                           {begin, upper}};
        // A range with other dates is appended beside the earlier one, so both must hold.
        if (!hasTerm(term)) {
            append(term, kAnd + QStringLiteral(" (") + in.dateCaption + begin + in.endCaption + end + QLatin1Char(')'));
            changed = true;
        }
    }
    if (m_variant == QueryVariant::DisabledGoodsHidden && in.disabledGoodsTicked) {
        const SqlTerm term{QStringLiteral(" and Use_Flag='Y' "), {}};
        if (!hasTerm(term)) {
            append(term, kAnd + QStringLiteral(" (") + in.disabledGoodsCaption + QLatin1Char(')'));
            changed = true;
        }
    }

    // 2. A field and a condition word are needed for the rest.
    if (in.fieldName.isEmpty() || in.condition.isEmpty())
        return (m_variant == QueryVariant::CarPlate && addCarPlate(in)) || changed;
    const QString f = in.fieldName;
    const QString trim = core::Statement(QStringLiteral("QueryTrim"), m_firebird);

    // 3, 4. Blank and not blank, deduplicated by their SQL.
    if (in.condition == QStringLiteral("等于空") || in.condition == QStringLiteral("不等于空")) {
        // Blank means NULL or empty after trimming, so its two tests are joined by "or", and the
        // opposite needs "and". These words are handled before the operator search, where "不等于空"
        // would match "不等于".
        const bool blank = in.condition == QStringLiteral("等于空");
        const SqlTerm term{blank ? QStringLiteral(" and (") + trim + QLatin1Char('(') + f + QStringLiteral(")='' or ") + f
                                       + QStringLiteral(" is NULL )")
                                 : QStringLiteral(" and (") + trim + QLatin1Char('(') + f + QStringLiteral(")<>'' and ") + f
                                       + QStringLiteral(" is not NULL )"),
                           {}};
        if (hasTerm(term))
            return changed;
        // The chosen relation is not read here: a blank test is joined by "and" even when "或" was
        // picked.
        append(term, kAnd + QStringLiteral(" (") + in.caption + in.condition + QLatin1Char(')'));
        return true;
    }

    // 5. The operator, first test that holds.
    const QString& c = in.condition;
    // The two-character signs come first because "<=" also contains "=" and "<" and would
    // otherwise end as " = ". A word that matches nothing adds no field condition.
    QString op;
    if (c.contains(QLatin1String("<=")))
        op = QStringLiteral(" <= ");
    else if (c.contains(QLatin1String(">=")))
        op = QStringLiteral(" >= ");
    else if (c.contains(QLatin1Char('=')))
        op = QStringLiteral(" = ");
    else if (c.contains(QLatin1Char('>')))
        op = QStringLiteral(" > ");
    else if (c.contains(QLatin1Char('<')))
        op = QStringLiteral(" < ");
    else if (c.contains(QStringLiteral("不等于")))
        op = QStringLiteral(" <> ");
    else if (c.contains(QStringLiteral("包含")))
        op = QStringLiteral(" like ");
    else
        return changed;

    // 6. The value of the visible editor; an empty number is 0.
    if (!in.editorVisible)
        return changed;
    QString value = in.value;
    QString shown;
    const bool number = in.kind == FieldKind::Number || in.kind == FieldKind::Real;
    if (number) {
        if (value.isEmpty()) {
            value = QStringLiteral("0");
            // Tells the caller that an empty number was taken as 0.
            if (valueWritten)
                *valueWritten = value;
        }
        shown = value;
    } else {
        // These quotes are for the words only; the SQL binds the bare value.
        shown = QLatin1Char('\'') + value + QLatin1Char('\'');
    }

    // 7. Relation.
    const QString relationWords = in.relation.trimmed().isEmpty() ? QStringLiteral("    ") : in.relation;
    // "并且" wins when both words occur, and a relation with neither counts as "and".
    const bool orRelation = !in.relation.contains(kAnd) && in.relation.contains(QStringLiteral("或"));
    const QString relation = orRelation ? QStringLiteral(" or ") : QStringLiteral(" and ");

    // 8. The value bound: the pattern of a LIKE, text compared without regard to case on
    // Firebird (as SQL Server's collations do), bare numbers where the member compares them so.
    QString pattern = value;
    // "包含" is part of both longer words, so it is tested last. For the value ab the three patterns
    // are "%ab", "ab%" and "%ab%".
    if (c.contains(QStringLiteral("右包含")))
        pattern = QLatin1Char('%') + value;
    else if (c.contains(QStringLiteral("左包含")))
        pattern = value + QLatin1Char('%');
    else if (c.contains(QStringLiteral("包含")))
        pattern = QLatin1Char('%') + value + QLatin1Char('%');
    QString fieldExpr = f;
    QString param;
    if (m_variant == QueryVariant::NumbersUnquoted && number) {
        // Drops any "%" added above, which could not be cast to a number.
        pattern = value;
        param = QStringLiteral("cast(? as double precision)");
    } else {
        if (m_firebird && isTextKind(in.kind)) {
            // Column and pattern are raised together, since raising only one would miss matches.
            // The words keep the case as typed.
            fieldExpr = QStringLiteral("upper(") + f + QLatin1Char(')');
            pattern = pattern.toUpper();
        }
        param = TextParam(pattern);
    }
    const QString inner = fieldExpr + op + param;

    // 9. The fragment and its words.
    const SqlTerm fragment{relation + QLatin1Char('(') + inner + QLatin1Char(')'), {pattern}};
    // The tail closes the parenthesis that the words before it open, so each use must supply the
    // opening one.
    const QString tail = in.caption + QLatin1Char(' ') + c + QLatin1Char(' ') + shown + QLatin1Char(')');
    const QString words = relationWords + QStringLiteral(" (") + tail;

    const bool mergeInWords = m_variant == QueryVariant::OrMergeInWords;
    if (!orRelation) {
        // 10. And: once for the same words (the or-merge members: for the same SQL).
        if (mergeInWords ? !hasTerm(fragment) : !hasWords(words)) {
            append(fragment, words);
            changed = true;
        }
    } else if (m_list.isEmpty()) {
        // 11. A first or-condition is stored as an and-condition.
        const QString first = m_variant == QueryVariant::DateRangeFirstOrTight ? QStringLiteral("  并且(") : QStringLiteral(" 并且 (");
        // A leading "or" would apply to the whole where clause: after "where 1=1" it would let
        // every row through.
        append({QStringLiteral(" and (") + inner + QLatin1Char(')'), {pattern}}, first + tail);
        changed = true;
    } else if (mergeInWords) {
        QueryCondition& last = m_list.last();
        // Once: a condition already merged stands after the opening parenthesis or after an "or",
        // before another "or" or the closing parenthesis.
        bool merged = false;
        for (const QString& before : {QStringLiteral("("), QStringLiteral(" or ")})
            for (const QString& after : {QStringLiteral(")"), QStringLiteral(" or ")})
                merged = merged || containsTerm(last.term, {before + inner + after, {pattern}});
        if (!merged) {
            // A last term " and (A)" becomes " and (A or B)": the closing parenthesis is cut, the
            // new test added and the parenthesis put back, which keeps the "or" inside the group.
            // The new value goes last, as its placeholder does.
            last.term = {last.term.sql.chopped(1) + QStringLiteral(" or ") + inner + QLatin1Char(')'),
                         last.term.values + QVariantList{pattern}};
            last.words = last.words.chopped(1) + QStringLiteral(" 或者 ") + tail;
            // Six units for each character of the merged words, so 50 characters give 300. Only a
            // merge sets it; appended entries leave it alone.
            m_scrollWidth = 6 * int(last.words.size());
            changed = true;
        }
    } else {
        QueryCondition& last = m_list.last();
        if (!containsTerm(last.term, fragment)) {
            // The fragment brings its own " or (B)", so " and (A)" becomes " and (A or (B))".
            last.term.sql = last.term.sql.chopped(1) + fragment.sql + QLatin1Char(')');
            last.term.values += fragment.values;
            last.words = last.words.chopped(1) + words + QLatin1Char(')');
            m_scrollWidth = 6 * int(last.words.size());
            changed = true;
        }
    }
    // In this variant the first entry is shown without its "并且". Repeats are found by SQL here, so
    // the changed words do not disturb that test.
    if (mergeInWords && !m_list.isEmpty())
        m_list.first().words.remove(QStringLiteral("并且 "));

    // 13. The car plate, read only on this path (CarPlate: also without a field).
    return addCarPlate(in) || changed;
}

// Adds a contains-test on Car_No for the two car-plate variants when the editor is visible and not
// blank. AddCondition calls it on the left of "||", so it runs even when an earlier step has
// already changed the list.
bool QueryConditions::addCarPlate(const ConditionInput& in)
{
    bool changed = false;
    if ((m_variant == QueryVariant::DateRangeCarPlate || m_variant == QueryVariant::CarPlate) && in.carPlateVisible
        && !in.carPlate.trimmed().isEmpty()) {
        const QString plate = in.carPlate.trimmed();
        const QString plateWords = kAnd + QStringLiteral(" (车牌号 包含 ") + plate + QLatin1Char(')');
        // The words hold the plate as typed, so the same plate in another case counts as a new
        // condition.
        if (!hasWords(plateWords)) {
            QString platePattern = QLatin1Char('%') + plate + QLatin1Char('%');
            QString column = QStringLiteral("Car_No");
            if (m_firebird) {
                column = QStringLiteral("upper(Car_No)");
                platePattern = platePattern.toUpper();
            }
            append({QStringLiteral(" and (") + column + QStringLiteral(" like ") + TextParam(platePattern) + QLatin1Char(')'),
                    {platePattern}},
                   plateWords);
            changed = true;
        }
    }
    return changed;
}

// Removes a whole entry, including every "or" merged into it; on an empty list it only resets the
// width.
void QueryConditions::RemoveLast()
{
    if (!m_list.isEmpty())
        m_list.removeLast();
    if (m_list.isEmpty())
        m_scrollWidth = 0;
}

// An index outside the list is ignored.
void QueryConditions::RemoveAt(int index)
{
    if (index >= 0 && index < m_list.size())
        m_list.removeAt(index);
}

void QueryConditions::Clear()
{
    m_list.clear();
    m_scrollWidth = 0;
}

// One text per entry in list order, so a position here is the index RemoveAt takes.
QStringList QueryConditions::words() const
{
    QStringList out;
    for (const QueryCondition& c : m_list)
        out << c.words;
    return out;
}

// Each term AddCondition stores begins with " and ", so the result belongs after an existing where
// clause. An empty list gives an empty term.
SqlTerm QueryConditions::sql() const
{
    SqlTerm out;
    for (const QueryCondition& c : m_list)
        out += c.term;
    return out;
}

} // namespace shared
