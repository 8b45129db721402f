#include "core/dbtransaction.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QVariant>

namespace {
struct Scope {
    int depth = 0;
    bool doomed = false;
};
// Open scopes per connection name (the program runs its SQL on one thread).
QHash<QString, Scope>& scopes()
{
    static QHash<QString, Scope> s;
    return s;
}
}  // namespace

DbTransaction::DbTransaction(const QSqlDatabase& db) : m_db(db), m_key(db.connectionName())
{
    Scope& s = scopes()[m_key];
    if (s.depth > 0) {
        ++s.depth;
        m_open = m_joined = true;
        return;
    }
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("数据库未连接");
        scopes().remove(m_key);
        return;
    }
    if (!m_db.transaction()) {
        m_error = sqlErrorText(m_db.lastError());
        scopes().remove(m_key);
        return;
    }
    s.depth = 1;
    s.doomed = false;
    m_open = true;
}

DbTransaction::~DbTransaction()
{
    if (m_open && !m_done)
        rollback();
}

bool DbTransaction::active(const QSqlDatabase& db)
{
    const auto it = scopes().constFind(db.connectionName());
    return it != scopes().constEnd() && it->depth > 0;
}

void DbTransaction::finishScope(bool ok)
{
    m_done = true;
    auto it = scopes().find(m_key);
    if (it == scopes().end())
        return;
    if (!ok)
        it->doomed = true;
    if (--it->depth <= 0)
        scopes().erase(it);
}

bool DbTransaction::commit()
{
    if (!m_open || m_done)
        return false;
    if (m_joined) {
        const bool doomed = scopes().value(m_key).doomed;
        finishScope(true);
        return !doomed;
    }
    const bool doomed = scopes().value(m_key).doomed;
    finishScope(!doomed);
    if (doomed) {
        m_db.rollback();
        m_error = QStringLiteral("事务中有语句执行失败，已全部撤销");
        return false;
    }
    if (!m_db.commit()) {
        m_error = sqlErrorText(m_db.lastError());
        m_db.rollback();
        return false;
    }
    return true;
}

void DbTransaction::rollback()
{
    if (!m_open || m_done)
        return;
    finishScope(false);
    if (!m_joined)
        m_db.rollback();
}

QString sqlErrorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// A field as the callers expect it in text: dates "YYYY-MM-DD", date-times with the time only when
// there is one.
QString sqlFieldText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v.toString();
    }
}
