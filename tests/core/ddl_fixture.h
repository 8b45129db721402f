#pragma once
// Statements and reads on a test database for the upgrade tests.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "support/testdatabase.h"

// One statement in a transaction of its own, committed hard: a plain query's implicit transaction
// can stay open behind it and block later metadata changes. A failure names the statement.
inline bool ddl(TestDatabase& db, const QString& sql)
{
    DbTransaction tx(db.db());
    QSqlQuery q(db.db());
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return false;
    }
    q.finish();
    return tx.commit();
}

// The first column of the first row, trimmed; the engine's text after "ERR:" when the query fails.
inline QString scalar(TestDatabase& db, const QString& sql)
{
    QSqlQuery q(db.db());
    if (!q.exec(sql))
        return QStringLiteral("ERR:") + q.lastError().databaseText();
    return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<no row>");
}
