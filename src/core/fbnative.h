#pragma once
// Transactions and prepared statements on the Firebird attachment of a Qt (QIBASE) connection,
// through the client API.
//
// Qt begins every transaction as a snapshot that waits on locks, and its prepared statements die
// with the transaction. A save that waits on another workstation's numbering lock then meets an
// update conflict when that save commits and must be run again whole, every statement compiled
// again. Here a transaction is READ COMMITTED (record version, wait): the statement that met the
// conflict is simply run again in the same transaction and then sees the committed row. Statements
// are prepared on the attachment, not on a transaction, and are kept across transactions.
//
//     fbnative::Transaction tx(db);
//     auto st = fbnative::prepared(db, "insert into T (A, B) values (?, ?)", err);
//     if (!st->exec(tx, {a, b}) && st->updateConflict()) st->exec(tx, {a, b});  // once more
//     tx.commit();
//
// Values and errors read as through Qt: text is UTF8 (Qt attaches with lc_ctype UTF8), errors carry
// the database's messages joined by " - " as QSqlError::databaseText() has them.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace fbnative {

// The client API handle of an open QIBASE connection's attachment; 0 for a closed connection or
// another driver.
unsigned attachment(const QSqlDatabase& db);

class Transaction {
public:
    // ReadCommitted: READ WRITE, READ COMMITTED RECORD_VERSION, WAIT. Snapshot: READ WRITE,
    // CONCURRENCY, WAIT, the transaction Qt's driver begins (one consistent view for a whole read).
    enum class Isolation { ReadCommitted, Snapshot };
    // Begins a transaction on db's attachment.
    explicit Transaction(const QSqlDatabase& db, Isolation isolation = Isolation::ReadCommitted);
    // Rolls back when still open.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isOpen() const { return m_tr != 0; }
    // False with errorText() when the commit failed (the transaction is then rolled back).
    bool commit();
    void rollback();
    QString errorText() const { return m_error; }

    unsigned attachment() const { return m_db; }
    unsigned handle() const { return m_tr; }

private:
    unsigned m_db = 0;
    unsigned m_tr = 0;
    QString m_error;
};

// Rows of a select kept compactly, each value in 8 bytes as the client library delivers it: numbers
// as they convert, dates and times as the engine's day and tick counts, text as its UTF-8 bytes in
// an arena (a text repeated on the next row kept once). value() builds the QVariant the statement's
// value() would give when it is asked for: a list of 100,000 rows shows a few dozen at a time,
// while a QVariant built for every cell as it was read (a QString decoded and allocated for every
// text) was a large part of the read.
class CompactRows {
public:
    CompactRows() = default;
    CompactRows(CompactRows&&) noexcept = default;
    CompactRows& operator=(CompactRows&&) noexcept = default;
    CompactRows(const CompactRows&) = delete;
    CompactRows& operator=(const CompactRows&) = delete;

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_kinds.size()); }
    bool isNull(int row, int column) const { return nullsAt(row)[column] != 0; }
    QVariant value(int row, int column) const;
    // A number column's value (integer or floating); false for a null or another type.
    bool number(int row, int column, double& out) const;

private:
    friend class Statement;
    enum Kind : quint8 { Int, LongLong, Double, Bool, Date, Time, Stamp, Text, Other };
    static constexpr int kShift = 10;  // rows a block: 1 << kShift
    static constexpr int kBlockRows = 1 << kShift;
    // Room for the next row's values, its null marks in *nulls.
    quint64* append(quint8*& nulls);
    // Where a text of len bytes stays: after a 4-byte length in the arena, or the last text of
    // the column when it is the same.
    const char* keepText(int column, const char* p, int len);
    size_t offset(int row) const { return size_t(row & (kBlockRows - 1)) * m_kinds.size(); }
    const quint64* valuesAt(int row) const { return m_values[size_t(row) >> kShift].get() + offset(row); }
    const quint8* nullsAt(int row) const { return m_nulls[size_t(row) >> kShift].get() + offset(row); }

    std::vector<Kind> m_kinds;
    std::vector<QVariant> m_null;  // each column's null value
    std::vector<std::unique_ptr<quint64[]>> m_values;
    std::vector<std::unique_ptr<quint8[]>> m_nulls;
    int m_rows = 0;
    std::vector<std::unique_ptr<char[]>> m_arena;
    char* m_at = nullptr;
    size_t m_left = 0;
    std::vector<const char*> m_last;  // each column's last text
    std::vector<QVariant> m_others;   // values of other kinds (blobs), by their slot
};

class Statement {
public:
    // Prepares sql ("?" for parameters, dialect 3) on db's attachment, inside tx when given (an
    // open transaction on the same attachment), else in a short read-only transaction of its own;
    // isValid() false with errorText() when it failed.
    Statement(const QSqlDatabase& db, const QString& sql, Transaction* tx = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const;
    QString sql() const;
    unsigned attachment() const;
    int paramCount() const;
    // Columns of a statement that returns rows (select, procedure, EXECUTE BLOCK with RETURNS).
    int columnCount() const;
    // A select (also a selectable procedure or block): its rows come through next().
    bool isSelect() const;
    // A column as Qt's driver describes it in QSqlQuery::record(): the alias read as Latin-1 and
    // simplified; the type of its values (invalid for an array); the digits after the point.
    QString columnName(int column) const;
    QMetaType columnType(int column) const;
    int columnScale(int column) const;
    // True when every value reaches its parameter exactly as Qt's driver would pass it (null, text
    // that fits a text parameter, an integer that fits an integer one, a double for a double,
    // a date or date-time for a date or timestamp, a bool for a boolean). Qt converts the others
    // on its own (a text bound to a number, a double to an exact numeric, text too long for its
    // parameter cut short), which exec() leaves to the engine.
    bool takesAsQt(const QVariantList& values) const;

    // Runs with one value per "?": null (also a null QString) is SQL NULL; text goes as UTF8
    // (an empty string stays empty); numbers, dates and times go as the parameter needs them,
    // converted by the engine as it converts a literal where the types differ. A statement that
    // returns rows opens them for next(); a procedure's single row is read at once. False with
    // errorText() and updateConflict().
    bool exec(Transaction& tx, const QVariantList& params = {});
    // The next row; false at the end or on failure (then errorText() is set: a selectable
    // procedure or block runs while its rows are fetched).
    bool next();
    // A column of the current row as Qt reads it (text not trimmed, scaled numbers as double).
    QVariant value(int column) const;
    // The next row of a select, its columnCount() values written into row[0 ..] as value() gives
    // them; false at the end or on failure (then errorText() is set).
    bool fetchInto(QVariant* row);
    // The next row of a select appended to rows (which takes this statement's columns at its
    // first row); false at the end or on failure (then errorText() is set).
    bool fetchInto(CompactRows& rows);
    // Closes open rows (also done by the next exec and by the end of the transaction).
    void close();

    QString errorText() const;
    // The last failure was an update conflict: running the statement again in the same
    // transaction sees the row the other transaction committed.
    bool updateConflict() const;

    // Forgets the handle without freeing it: its attachment is gone, and its handle with it.
    void abandon();

private:
    // Fetches the next row of the open cursor into the output buffers; false at the end or on
    // failure (errorText() set), the cursor then closed.
    bool fetchRow();

    struct Data;
    std::unique_ptr<Data> d;
};

// Most statements a connection keeps prepared; the least recently used goes first.
constexpr int kCacheSize = 256;

// The statement prepared for sql on db, from the connection's cache (prepared and kept on first
// use). A cache made on another attachment (the connection was closed and opened again) is dropped
// first. Null with error when the statement cannot be prepared.
// Preparing runs inside tx when given.
std::shared_ptr<Statement> prepared(const QSqlDatabase& db, const QString& sql, QString& error,
                                    Transaction* tx = nullptr);
// Drops the cached statements of a connection (call when it is closed).
void forget(const QString& connectionName);
// Statements cached for a connection (for tests).
int cachedCount(const QString& connectionName);

}  // namespace fbnative
