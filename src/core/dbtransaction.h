#pragma once
// The one way to write: DbTransaction tx(db); ...; tx.commit(); — rolled back by the destructor
// when not committed. Guards nest: a guard made while another is open on the same connection joins
// it, so the executors called inside a save scope neither commit nor roll back by themselves; a
// joined guard that ends without commit dooms the whole scope, whose commit then rolls back.
//
// A save (DbTransaction::Save) on Firebird runs in a READ COMMITTED transaction of the client API
// on Qt's attachment (core/fbnative.h) rather than in Qt's snapshot: a statement that waited on
// another workstation's lock runs again alone and sees what that save committed. Its statements go
// through SaveStatements (core/saveexec.h), which runs them in that transaction; a QSqlQuery made
// inside a save runs outside it.

#include <QSqlDatabase>
#include <QString>

class QSqlError;
class QVariant;
namespace fbnative {
class Transaction;
}

// The database's own text of an error (the driver's text when the database gave none), trimmed.
QString sqlErrorText(const QSqlError& e);
// A field as the callers expect it in text: dates "YYYY-MM-DD", date-times with the time only when
// there is one.
QString sqlFieldText(const QVariant& v);

class DbTransaction {
public:
    enum class Kind { Plain, Save };
    explicit DbTransaction(const QSqlDatabase& db, Kind kind = Kind::Plain);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // True when the transaction began (or an open one was joined).
    bool isOpen() const { return m_open; }
    // True when this guard joined a transaction opened by an outer guard.
    bool joined() const { return m_joined; }
    // Outermost guard: commits; false (and everything rolled back) when a joined guard failed or
    // the commit failed. Joined guard: marks its part done; the outer guard commits.
    bool commit();
    // Outermost guard: rolls back now. Joined guard: dooms the outer transaction.
    void rollback();
    // The database's text when begin or commit failed.
    QString errorText() const { return m_error; }

    // True while a guard is open on the connection.
    static bool active(const QSqlDatabase& db);
    // The client API transaction of the save open on the connection, or null (no save open, or
    // one that runs in Qt's transaction).
    static fbnative::Transaction* native(const QSqlDatabase& db);

private:
    void finishScope(bool ok);

    QSqlDatabase m_db;
    QString m_key;
    QString m_error;
    bool m_open = false;
    bool m_joined = false;
    bool m_done = false;
};
