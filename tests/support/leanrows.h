#pragma once
// Compares a lean list statement with the same statement over its view: the same rows (by a key
// column) and, for every column the lean statement lists, the view's value. Failures are reported
// through GoogleTest.

#include <QString>
#include <QVariantList>

void ExpectSameRowsAsView(const QString& leanSql, const QString& viewSql, const QVariantList& values,
                          const QString& keyField);
