/*
 * Runs SQL on a test database inside a DbTransaction opened for each call, on the same connection
 * as the queries. The text helpers build on the row reader, so a query that fails there is
 * recorded as a test failure and looks like an empty result to them.
 */
#include "support/sqlrows.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/dbtransaction.h"

namespace sqlrows {

QString write(const TestDatabase& db, const QStringList& statements)
{
    DbTransaction tx(db.db());
    for (const QString& s : statements) {
        QSqlQuery q(db.db());
        // The first failure returns before the commit, and the statements after it are not run.
        if (!q.exec(s))
            return q.lastError().text() + QStringLiteral(" :: ") + s;
    }
    return tx.commit() ? QString() : tx.errorText();
}

QList<QVariantMap> rows(const TestDatabase& db, const QString& sql)
{
    QList<QVariantMap> out;
    DbTransaction tx(db.db());
    QSqlQuery q(db.db());
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return out;
    }
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i).toUpper(), q.value(i));
        out << m;
    }
    // Ends the result set before the transaction it was read in is committed.
    q.finish();
    tx.commit();
    return out;
}

QString text(const TestDatabase& db, const QString& sql)
{
    const auto r = rows(db, sql);
    if (r.isEmpty())
        return QStringLiteral("<none>");
    const QVariant v = r.first().first();
    return v.isNull() ? QString() : v.toString().trimmed();
}

QStringList texts(const TestDatabase& db, const QString& sql)
{
    QStringList out;
    for (const auto& r : rows(db, sql))
        out << (r.first().isNull() ? QStringLiteral("null") : r.first().toString().trimmed());
    return out;
}

} // namespace sqlrows
