#pragma once
// Plain reads and statements on a test database's connection, for checks of what a database holds.

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "support/testdatabase.h"

class SqlReader {
public:
    explicit SqlReader(const TestDatabase& db) : m_db(db.db()) {}
    // Runs one statement; an empty string when it succeeded, else the error and the statement.
    QString exec(const QString& sql) const
    {
        QSqlQuery q(m_db);
        if (q.exec(sql))
            return {};
        return q.lastError().text() + QStringLiteral(" :: ") + sql;
    }
    // The first column of the first row, trimmed; "<none>" when there is no row or the query failed.
    QString value(const QString& sql) const
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString().trimmed();
    }
    // The first column of every row, trimmed.
    QStringList column(const QString& sql) const
    {
        QStringList out;
        QSqlQuery q(m_db);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString().trimmed();
        return out;
    }
    // Drops every index over the column of the table, as a table of an older database has none over
    // a column it lacks; an empty string when every drop succeeded.
    QString dropIndexesOver(const QString& table, const QString& column) const
    {
        for (const QString& ix :
             this->column(QStringLiteral("select distinct s.RDB$INDEX_NAME from RDB$INDEX_SEGMENTS s join RDB$INDICES i on "
                                         "i.RDB$INDEX_NAME = s.RDB$INDEX_NAME where i.RDB$RELATION_NAME = upper('%1') "
                                         "and s.RDB$FIELD_NAME = upper('%2')")
                              .arg(table, column)))
            if (const QString e = exec(QStringLiteral("DROP INDEX ") + ix); !e.isEmpty())
                return e;
        return {};
    }

private:
    QSqlDatabase m_db;
};
