#include "core/saveexec.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <unordered_map>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/savebatch.h"
#include "core/saverun.h"
#include "core/sqlsplit.h"

namespace {

QVariantList withNumber(const QVariantList& values, const QString& no)
{
    QVariantList out = values;
    for (QVariant& v : out) {
        if (SaveBatch::isNumber(v))
            v = no.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(no);
    }
    return out;
}

// After another save committed the row this statement waited on, running it again in the same
// READ COMMITTED transaction sees that row: an update conflict, or the numbering lock's row that
// both made at once.
bool runsAgain(const fbnative::Statement& st)
{
    return st.updateConflict()
        || (st.errorText().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
            && st.errorText().contains(QLatin1String("SNOLOCK"), Qt::CaseInsensitive));
}

// One run of a statement in the save's client API transaction: its rows fetched (a selectable
// procedure works while they are), the first column of the first row kept in *first.
bool runNativeOnce(fbnative::Statement& st, fbnative::Transaction& tx, const QVariantList& values, bool returnsNo,
                   QVariant* first, bool* found, QString& err)
{
    *found = false;
    if (returnsNo && st.columnCount() != 1) {
        err = QStringLiteral("Count of column list and variable list do not match");
        return false;
    }
    if (!st.exec(tx, values)) {
        err = st.errorText();
        return false;
    }
    while (st.next()) {
        if (*found && returnsNo) {
            st.close();
            err = QStringLiteral("multiple rows in singleton select");
            return false;
        }
        if (!*found)
            *first = st.value(0);
        *found = true;
    }
    if (!st.errorText().isEmpty()) {
        err = st.errorText();
        return false;
    }
    return true;
}

}  // namespace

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
    if (fbnative::Transaction* tx = DbTransaction::native(d->db)) {
        // Texts with their values bound come again (the lines of a document, the next document):
        // kept prepared on the connection. A text with its values pasted in is prepared for once.
        std::shared_ptr<fbnative::Statement> st;
        if (values.isEmpty()) {
            st = std::make_shared<fbnative::Statement>(d->db, sql, tx);
            if (!st->isValid()) {
                err = st->errorText();
                return false;
            }
        } else if (!(st = fbnative::prepared(d->db, sql, err, tx))) {
            return false;
        }
        const QVariantList bound = withNumber(values, no);
        const QDeadlineTimer deadline(kSaveConflictBudgetMs);
        QVariant first;
        bool found = false;
        while (!runNativeOnce(*st, *tx, bound, returnsNo, &first, &found, err)) {
            if (!runsAgain(*st) || deadline.hasExpired())
                return false;
        }
        if (returnsNo && found)
            no = sqlFieldText(first).trimmed();
        return true;
    }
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
        const QVariantList bound = withNumber(values, no);
        for (int i = 0; i < bound.size(); ++i)
            q->bindValue(i, bound.at(i));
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
