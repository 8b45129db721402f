/*
 * Gathers the statements of one save with their values and writes them out on demand as SQL text
 * of either dialect. The adding methods never reject a statement: they append it and keep the
 * first misuse as a text, so chained calls go on and error() has to be read before the batch is
 * used. The document number travels as a marker value, because it is unknown until the number
 * statement has run.
 */
#include "core/savebatch.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "core/sqlsplit.h"
#include "core/tsqllang.h"

namespace {
// The marker value of the document number: a type of its own, so no value a caller binds can be
// mistaken for it.
struct DocumentNumber {
    bool operator==(const DocumentNumber&) const { return true; }
};
}  // namespace
Q_DECLARE_METATYPE(DocumentNumber)

QVariant SaveBatch::number() { return QVariant::fromValue(DocumentNumber{}); }

bool SaveBatch::isNumber(const QVariant& v) { return v.metaType() == QMetaType::fromType<DocumentNumber>(); }

SaveBatch& SaveBatch::add(const QString& sql, const QVariantList& values)
{
    // The marker is refused only while no number statement has been added, and only the first
    // error is kept.
    if (m_error.isEmpty() && m_numberAt < 0) {
        for (const QVariant& v : values) {
            if (isNumber(v)) {
                m_error = QStringLiteral("单据号在取号语句之前被使用：") + sql;
                break;
            }
        }
    }
    m_statements.append({sql, values, false});
    return *this;
}

SaveBatch& SaveBatch::addNumber(const QString& sql, const QVariantList& values)
{
    if (m_numberAt >= 0 && m_error.isEmpty())
        m_error = QStringLiteral("一次保存只能有一条取号语句：") + sql;
    // Runs before m_numberAt is set, so a marker among the number statement's own values is
    // reported too. It appends even after an error, so last() is this statement.
    add(sql, values);
    m_statements.last().returnsNo = true;
    if (m_numberAt < 0)
        m_numberAt = int(m_statements.size()) - 1;
    return *this;
}

QString SaveBatch::literal(const QVariant& v, bool firebird)
{
    // Tested first: further down the marker would fall to the default case and be quoted as
    // ordinary text.
    if (isNumber(v))
        return firebird ? QStringLiteral(":RltNo") : QStringLiteral("@NewNo");
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return quoteSqlLiteral(v.toDate().toString(QStringLiteral("yyyy-MM-dd")), firebird);
    case QMetaType::QDateTime:
        return quoteSqlLiteral(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), firebird);
    default:
        return quoteSqlLiteral(v.toString(), firebird);
    }
}

bool SaveBatch::hasLiteralLongerThan(qsizetype limit) const
{
    // The cheap size test comes first, so only a statement longer than limit is scanned for its
    // literals.
    for (const Statement& s : m_statements) {
        // A statement's own text cannot hold a literal longer than itself.
        if (s.sql.size() > limit && sqlsplit::longestLiteral(s.sql) > limit)
            return true;
        for (const QVariant& v : s.values) {
            if (isNumber(v) || v.isNull())
                continue;
            switch (v.metaType().id()) {
            case QMetaType::QString:
                if (static_cast<const QString*>(v.constData())->size() > limit)
                    return true;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Bool:
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                break;  // written unquoted, or a short date
            default:
                if (v.toString().size() > limit)
                    return true;
            }
        }
    }
    return false;
}

QString SaveBatch::text(bool firebird) const
{
    QString out;
    for (const Statement& s : m_statements) {
        QString sql;
        qsizetype from = 0;
        int i = 0;
        // Copies the text between the marks and puts a literal at each one: "values (?, ?)" with 5
        // and a null becomes "values (5, NULL)".
        for (const qsizetype at : sqlsplit::indexesOfCode(s.sql, QLatin1Char('?'))) {
            sql += s.sql.mid(from, at - from);
            // A mark with no value left stays "?", so a statement added without values keeps its
            // text.
            sql += i < s.values.size() ? literal(s.values.at(i), firebird) : QStringLiteral("?");
            ++i;
            from = at + 1;
        }
        sql += s.sql.mid(from);
        sql = sql.trimmed();
        // The clause has to end the select, so it is added after trimming and before the
        // semicolon.
        if (s.returnsNo && firebird)
            sql += QStringLiteral(" into RltNo");
        out += sql + (firebird ? QStringLiteral(";\n") : QStringLiteral("\n"));
    }
    return out;
}
