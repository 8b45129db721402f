/*
 * Hands the rows of a bound read to a callback, through the save's native transaction if the
 * connection has one, else through QSqlQuery.
 */
#include "core/saveread.h"

#include <QSqlQuery>
#include <memory>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/tmvars_sql.h"

bool SaveRead(const QString& sql, const QVariantList& values, const std::function<void(const SaveReadValue&)>& row)
{
    QSqlDatabase db = TMVarsSql::Connection();
    if (fbnative::Transaction* tx = DbTransaction::native(db)) {
        QString err;
        const std::shared_ptr<fbnative::Statement> st = fbnative::prepared(db, sql, err, tx);
        if (!st || !st->exec(*tx, values))
            return false;
        // Reads the row the cursor stands on, so the callback must take its values before
        // returning.
        const SaveReadValue value = [&](int c) { return st->value(c); };
        while (st->next())
            row(value);
        // The loop also ends on a failed fetch; the error text tells the two apart.
        return st->errorText().isEmpty();
    }
    QSqlQuery q(db);
    if (!TMVarsSql::OpenSql(q, sql, values))
        return false;
    const SaveReadValue value = [&](int c) { return q.value(c); };
    while (q.next())
        row(value);
    q.finish();
    return true;
}
