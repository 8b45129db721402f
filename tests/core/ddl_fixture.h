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

// The structure version the database holds, and setting it (as an older database would hold it).
inline QString structVersion(TestDatabase& db)
{
    return scalar(db, QStringLiteral("select Para_Name from sPaEx where Para_ID = 'DBStruct_ID'"));
}

inline bool setStructVersion(TestDatabase& db, const QString& version)
{
    return ddl(db, QStringLiteral("update sPaEx set Para_Name = '%1' where Para_ID = 'DBStruct_ID'").arg(version));
}

// The engine refuses to alter a kind ("table", "procedure") of object whose name meets the condition
// (on the name as an expression) until the trigger T_NO_ALTER is dropped.
inline bool refuseAlter(TestDatabase& db, const QString& kind, const QString& condition)
{
    return ddl(db, QStringLiteral("create exception E_NO_ALTER 'no alter'"))
           && ddl(db, QStringLiteral("create trigger T_NO_ALTER before alter %1 as begin "
                                     "if (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') %2) then "
                                     "exception E_NO_ALTER; end")
                          .arg(kind, condition));
}
