#include "core/saverun.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

#include "core/dbtransaction.h"

QString saveConflictText(int attempts)
{
    return QStringLiteral("其他电脑正在同时保存同类单据，已重试%1次仍未保存成功，请稍后再保存！").arg(attempts);
}

bool saveConflict(const QString& err)
{
    return err.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive)
        || err.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || err.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)
        || (err.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
            && err.contains(QLatin1String("SNOLOCK"), Qt::CaseInsensitive));
}

SaveRun runSave(const QSqlDatabase& db, bool retryConflicts, const SaveBody& body, int budgetMs)
{
    const bool retry = retryConflicts && !DbTransaction::active(db);
    const QDeadlineTimer deadline(budgetMs);
    SaveRun r;
    for (;;) {
        ++r.attempts;
        DbTransaction tx(db, DbTransaction::Kind::Save);
        r.err = tx.errorText();
        if (tx.isOpen()) {
            const SaveStep step = body(tx, r.err);
            if (step == SaveStep::Refused) {
                r.refused = true;
                return r;
            }
            if (step == SaveStep::Done) {
                if (tx.commit()) {
                    r.ok = true;
                    return r;
                }
                r.err = tx.errorText();
            }
        }
        tx.rollback();
        if (!retry || !saveConflict(r.err) || deadline.hasExpired())
            break;
        // The conflict came when the other save committed: the lock is free now, so the save runs
        // again at once (a pause would only let that workstation's next save in first). Saves that
        // keep meeting each other wait a random moment so that they stop arriving together.
        if (r.attempts > 2)
            QThread::usleep(QRandomGenerator::global()->bounded(2000));
    }
    r.conflict = retry && saveConflict(r.err);
    return r;
}
