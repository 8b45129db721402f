#include "core/dbtransaction.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

#include "core/fbnative.h"

namespace {
struct Scope {
    int depth = 0;
    bool doomed = false;
    std::shared_ptr<fbnative::Transaction> native;  // a save's transaction on Firebird
};
// Open scopes per connection name (the program runs its SQL on one thread).
QHash<QString, Scope>& scopes()
{
    static QHash<QString, Scope> s;
    return s;
}
}  // namespace

DbTransaction::DbTransaction(const QSqlDatabase& db, Kind kind) : m_db(db), m_key(db.connectionName())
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
    if (kind == Kind::Save && fbnative::attachment(m_db)) {
        auto tx = std::make_shared<fbnative::Transaction>(m_db);
        if (!tx->isOpen()) {
            m_error = tx->errorText();
            scopes().remove(m_key);
            return;
        }
        s.native = std::move(tx);
    } else if (!m_db.transaction()) {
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

fbnative::Transaction* DbTransaction::native(const QSqlDatabase& db)
{
    const auto it = scopes().constFind(db.connectionName());
    return it != scopes().constEnd() && it->depth > 0 ? it->native.get() : nullptr;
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
    const Scope scope = scopes().value(m_key);  // holds the save's transaction past finishScope
    if (m_joined) {
        finishScope(true);
        return !scope.doomed;
    }
    finishScope(!scope.doomed);
    if (scope.doomed) {
        if (scope.native)
            scope.native->rollback();
        else
            m_db.rollback();
        m_error = QStringLiteral("事务中有语句执行失败，已全部撤销");
        return false;
    }
    if (scope.native) {
        if (scope.native->commit())
            return true;
        m_error = scope.native->errorText();
        return false;
    }
    if (fbnative::attachment(m_db)) {
        // Qt's driver forgets its transaction when the engine refuses the commit (deferred work, a
        // unique index over duplicates, fails only then), and the transaction would stay open in
        // the engine until the connection ends, holding what it changed. The COMMIT statement ends
        // it alike but leaves Qt's handle as it was when refused, so the rollback reaches it.
        bool committed = false;
        {
            QSqlQuery q(m_db);
            committed = q.exec(QStringLiteral("COMMIT"));
            if (!committed)
                m_error = sqlErrorText(q.lastError());
        }
        if (!committed) {
            m_db.rollback();
            return false;
        }
        m_db.commit();  // only makes Qt forget the handle the statement ended: answers "invalid handle"
        return true;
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
    const std::shared_ptr<fbnative::Transaction> native = scopes().value(m_key).native;
    finishScope(false);
    if (m_joined)
        return;
    if (native)
        native->rollback();
    else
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
