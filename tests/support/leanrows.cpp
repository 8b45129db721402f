/*
 * Runs both statements with the same bound values, loads each result into a map by key text, and
 * compares the maps column by column. The lean result leads the comparison, so extra columns of
 * the view are ignored.
 */
#include "support/leanrows.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "core/tmvars_sql.h"

namespace {

// Key text → the row's values by upper-case column name.
QMap<QString, QVariantMap> leanRowsByKey(const QString& sql, const QVariantList& values, const QString& keyField)
{
    QMap<QString, QVariantMap> out;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(TMVarsSql::OpenSql(q, sql, values)) << sql.toStdString();
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toUpper(), r.value(i));
        // Rows that share a key overwrite each other, the last one staying, so keyField should be
        // unique in the result.
        out.insert(row.value(keyField.toUpper()).toString(), row);
    }
    q.finish();
    return out;
}

} // namespace

void ExpectSameRowsAsView(const QString& leanSql, const QString& viewSql, const QVariantList& values,
                          const QString& keyField)
{
    const QMap<QString, QVariantMap> got = leanRowsByKey(leanSql, values, keyField);
    const QMap<QString, QVariantMap> want = leanRowsByKey(viewSql, values, keyField);
    // Two empty results would agree without proving anything, so the data must give the view at
    // least one row.
    ASSERT_FALSE(want.isEmpty()) << viewSql.toStdString();
    ASSERT_EQ(got.keys(), want.keys());
    for (auto it = got.constBegin(); it != got.constEnd(); ++it)
        for (auto c = it->constBegin(); c != it->constEnd(); ++c) {
            // Checked first because a missing column would read as an empty text and match an
            // empty lean value.
            ASSERT_TRUE(want[it.key()].contains(c.key())) << c.key().toStdString();
            EXPECT_EQ(c.value().toString(), want[it.key()].value(c.key()).toString())
                << it.key().toStdString() << " " << c.key().toStdString();
        }
}
