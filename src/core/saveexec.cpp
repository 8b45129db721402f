#include "core/saveexec.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <unordered_map>

#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/sqlsplit.h"

struct SaveStatements::Private {
    QSqlDatabase db;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> prepared;
};

SaveStatements::SaveStatements(const QSqlDatabase& db) : d(std::make_unique<Private>())
{
    d->db = db;
}

SaveStatements::~SaveStatements() = default;

bool SaveStatements::run(const QString& sql, const QVariantList& values, bool returnsNo, QString& no, QString& err)
{
    QSqlQuery once(d->db);
    once.setForwardOnly(true);
    QSqlQuery* q = &once;
    bool ok;
    if (values.isEmpty()) {
        ok = q->exec(sql);
    } else {
        std::unique_ptr<QSqlQuery>& p = d->prepared[sql];
        if (!p) {
            p = std::make_unique<QSqlQuery>(d->db);
            p->setForwardOnly(true);
            if (!p->prepare(sql)) {
                err = sqlErrorText(p->lastError());
                p.reset();
                return false;
            }
        }
        q = p.get();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            if (!SaveBatch::isNumber(v))
                q->bindValue(i, v);
            else
                q->bindValue(i, no.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(no));
        }
        ok = q->exec();
    }
    if (!ok) {
        err = sqlErrorText(q->lastError());
        return false;
    }
    if (returnsNo) {
        // A singleton select: the row, then the end of the rows (a procedure or a block runs its
        // body while its row is fetched, so its errors come here).
        if (q->record().count() != 1) {
            err = QStringLiteral("Count of column list and variable list do not match");
            return false;
        }
        const bool found = q->next();
        const QString value = found ? sqlFieldText(q->value(0)).trimmed() : QString();
        if (found && q->next()) {
            err = QStringLiteral("multiple rows in singleton select");
            return false;
        }
        if (q->lastError().isValid()) {
            err = sqlErrorText(q->lastError());
            return false;
        }
        if (found)
            no = value;
    } else if (q->isSelect() && q->record().count() > 0) {
        // A selectable procedure does its work while its rows are fetched.
        while (q->next()) {
        }
        if (q->lastError().isValid()) {
            err = sqlErrorText(q->lastError());
            return false;
        }
    }
    q->finish();
    return true;
}

bool runFbSaveBatch(const QSqlDatabase& db, const SaveBatch& batch, QString& no, QString& err)
{
    SaveStatements run(db);
    no.clear();
    for (const SaveBatch::Statement& s : batch.statements()) {
        QString sql = s.sql;
        QVariantList values = s.values;
        if (values.isEmpty()) {
            // A number statement built by the numbering routines comes with its values pasted in.
            const QString psql = s.returnsNo ? sql + QStringLiteral(" into RltNo") : sql;
            if (const auto direct = sqlsplit::directStatement(psql, true)) {
                sql = direct->sql;
                for (const sqlsplit::DirectArg& a : direct->args)
                    values << (a.isNo ? SaveBatch::number() : QVariant(a.text));
            }
        }
        if (!run.run(sql, values, s.returnsNo, no, err))
            return false;
    }
    return true;
}
