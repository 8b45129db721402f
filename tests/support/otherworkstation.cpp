/*
 * Runs a competing transaction on its own thread and reports its progress through m_stage. The
 * constructor starts the thread, holding() waits until the row is stored, the test then runs its
 * own blocking statement, and join() waits for the end. A second cloned connection watches the
 * engine's monitoring tables for that statement, so the commit comes once the conflict has really
 * occurred.
 */
#include "support/otherworkstation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "core/tmvars_sql.h"

namespace {
const QString kOther = QStringLiteral("other-workstation");
const QString kMonitor = QStringLiteral("other-workstation-monitor");
} // namespace

OtherWorkstation::OtherWorkstation(const QString& numberSql, const QString& insertSql, const QString& waitingText)
{
    // The name is read on the caller's thread, because a Qt database connection may be used only
    // by the thread that owns it; the new thread makes its clones from the name.
    const QString connName = TMVarsSql::Connection().connectionName();
    m_thread = std::thread([=, this] { run(connName, numberSql, insertSql, waitingText); });
}

OtherWorkstation::~OtherWorkstation() { join(); }

void OtherWorkstation::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

// Polls until the stage leaves 0. The number is written before the stage is set to 1, so number()
// can be read once this returns true. A call made after the commit also returns false, with no
// error text.
bool OtherWorkstation::holding()
{
    while (m_stage == 0)
        QThread::msleep(5);
    if (m_stage == 1)
        return true;
    join();
    return false;
}

void OtherWorkstation::run(const QString& connName, const QString& numberSql, const QString& insertSql,
                           const QString& waitingText)
{
    {
        // The inner block makes these handles and their queries go before removeDatabase, which
        // needs connections no longer in use.
        QSqlDatabase b = QSqlDatabase::cloneDatabase(connName, kOther);
        QSqlDatabase mon = QSqlDatabase::cloneDatabase(connName, kMonitor);
        if (!b.open() || !mon.open()) {
            m_error = b.lastError().text() + mon.lastError().text();
            m_stage = 3;
        } else {
            b.transaction();
            QSqlQuery q(b);
            if (!q.exec(numberSql) || !q.next()) {
                m_error = q.lastError().text();
                // The query is finished first so that no open cursor stands in the way of ending
                // the transaction.
                q.finish();
                b.rollback();
                m_stage = 3;
            } else {
                m_number = q.value(0).toString();
                q.finish();
                q.exec(insertSql.arg(m_number));
                q.finish();
                m_stage = 1;
                // 200 rounds of 20 ms give the four seconds; after that the commit happens anyway
                // and sawWaiting() stays false.
                for (int i = 0; i < 200 && !m_sawWaiting; ++i) {
                    // Monitoring tables show one fixed snapshot per transaction, so each round
                    // needs a new one to see newly waiting statements.
                    mon.transaction();
                    // The monitor's own query contains the searched text too; leaving out its own
                    // connection keeps it from counting itself.
                    QSqlQuery m(mon);
                    // The text is the test's own constant.
                    m.exec(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                          "MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SQL_TEXT containing '")
                           + waitingText + QLatin1Char('\''));
                    m_sawWaiting = m.next() && m.value(0).toInt() > 0;
                    m.finish();
                    mon.commit();
                    if (!m_sawWaiting)
                        QThread::msleep(20);
                }
                b.commit();
                m_stage = 2;
            }
        }
        mon.close();
        b.close();
    }
    QSqlDatabase::removeDatabase(kMonitor);
    QSqlDatabase::removeDatabase(kOther);
}
