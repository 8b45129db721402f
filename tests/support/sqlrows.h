#pragma once
// Writes and row reads on a test database, each in its own transaction.

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "support/testdatabase.h"

namespace sqlrows {

// Writes the statements in one transaction; an empty string when every one succeeded, else the
// error and the statement.
QString write(const TestDatabase& db, const QStringList& statements);

// Rows of a query keyed by upper-case column name (a failing query is a test failure).
QList<QVariantMap> rows(const TestDatabase& db, const QString& sql);

// The first column of the first row as trimmed text: "" for null, "<none>" without a row.
QString text(const TestDatabase& db, const QString& sql);
// The first column of every row as trimmed text, "null" for null.
QStringList texts(const TestDatabase& db, const QString& sql);

} // namespace sqlrows
