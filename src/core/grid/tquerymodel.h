#pragma once
// A read-only table of query rows. open() runs the statement with bound values, reads the whole
// result in one forward pass into memory and finishes the statement at once: no cursor and no
// read transaction stays open behind a window, however long the window lives. Field names, types,
// display labels and formats stay with the model; reload() runs the same text again.

#include <QAbstractTableModel>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/grid/valueblocks.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;
namespace fbnative {
class CompactRows;
class Statement;
class Transaction;
}

class TQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TQueryModel(QObject* parent = nullptr);
    ~TQueryModel() override;

    // Runs sql ("?" placeholders take values in order) on the program's connection, or on db when
    // given. False: the model is closed and empty, errorText() holds the database's text; the
    // failure is also shown and logged like every failed read (see setReportErrors).
    bool open(const QString& sql, const QVariantList& values = {});
    bool open(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    // A statement that joins names to many rows, read faster in parts: `main` gives the rows in the
    // statement's order, each lookup one row per key (its first columns, as many as its `keys`,
    // the columns of main, or else of an earlier lookup's row, that hold the key; text compared as
    // the engine compares it, trailing blanks aside), and each main row becomes a row of `columns`,
    // each taken by name from main or else from the first lookup that has it; `compute`, when set,
    // then works out values of the row from its others. A main row whose key is null or finds no row of a
    // `required` lookup is left out; of another lookup it takes nulls. All run in one snapshot.
    // The caller vouches that this gives sql's rows, columns and values: sql() and setSql() see
    // sql, and where the parts cannot be read here (another back end, a read inside a save scope,
    // a failure, a lookup holding a key twice) sql itself is read.
    struct KeyedJoin {
        struct Lookup {
            QString sql;
            QStringList keys;
            bool required = true;
            QVariantList values;  // bound to its "?"
        };
        QString main;
        QList<Lookup> lookups;
        QStringList columns;
        QVariantList values;  // bound to main's "?"
        std::function<void(QVariant* row)> compute;  // the row's values in `columns` order
    };
    bool openJoined(const QString& sql, const KeyedJoin& join);
    // Asked at every open() with the statement and its values: the same rows read in parts, or none
    // (sql read as it is). The caller vouches for the parts as for openJoined.
    using Joiner = std::function<std::optional<KeyedJoin>(const QString& sql, const QVariantList& values)>;
    void setJoiner(Joiner joiner) { m_joiner = std::move(joiner); }
    bool reload();  // the same text and values again
    void close();   // no rows, no fields; the text is kept
    bool isOpen() const { return m_open; }
    bool isEmpty() const { return m_rows == 0; }

    QString sql() const { return m_sql; }
    QVariantList boundValues() const { return m_values; }
    // Replaces the text without running it (callers that edit the text and then reload).
    void setSql(const QString& sql, const QVariantList& values = {});
    QString errorText() const { return m_error; }
    // Failures shown in the program's error box and written to the SQL error log (default on).
    void setReportErrors(bool on) { m_reportErrors = on; }

    // Fields of the last successful open.
    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int col) const;
    int fieldIndex(const QString& name) const;  // case ignored; -1 when missing
    QMetaType fieldType(int col) const;
    bool isFloatField(int col) const;   // double / numeric with a scale
    bool isNumberField(int col) const;  // any integer or float
    bool isDateField(int col) const;    // date, time or date-time
    bool isTextField(int col) const;

    // What a grid column shows of the field: caption and display format (a picture format of
    // TMVars::FormatFloat for numbers; empty: the plain value).
    QString displayLabel(int col) const;
    void setDisplayLabel(int col, const QString& label);
    QString displayFormat(int col) const;
    void setDisplayFormat(int col, const QString& format);
    int fieldTag(int col) const;
    void setFieldTag(int col, int tag);
    void setAllFieldTags(int tag);

    // Values of the loaded rows.
    QVariant value(int row, int col) const;
    QVariant value(int row, const QString& field) const;
    // The text shown for a cell (dates "YYYY-MM-DD", numbers in the field's display format).
    QString text(int row, int col) const;
    // Sum of a field over the loaded rows (text read as a number, nulls skipped).
    double sum(int col) const;
    double sum(int col, const QList<int>& rows) const;
    // Rows whose value is not null.
    int count(int col) const;
    // First row from `from` on whose text in col begins with prefix (case kept); -1 when none.
    int locate(int col, const QString& prefix, int from = 0) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // After every open, reload or close (the fields may have changed).
    void loaded();

private:
    struct Field {
        QString name;
        QMetaType type;
        int precision = 0;
        QString label;
        QString format;
        int tag = 0;
    };
    bool load(const QSqlDatabase& db);
    using Blocks = ValueBlocks;
    enum class Read { Done, Failed, Declined };
    // The read of load() straight through the Firebird client API (see the .cpp); Declined: left to
    // Qt's driver.
    // Both readers run in tx, the snapshot load() begins and commits.
    Read readNative(const QSqlDatabase& db, fbnative::Transaction& tx, std::vector<Field>& fields,
                    fbnative::CompactRows& rows);
    // A new block for rows of n values, returning its first value.
    static QVariant* newBlock(Blocks& blocks, int n);
    // Every row of an executed statement into blocks of n values a row, each row handed to each
    // (may be empty) where it stays; the number of rows. st's errorText() tells a failure.
    static int fetchAll(fbnative::Statement& st, Blocks& blocks, int n, const std::function<void(QVariant*)>& each);
    // The read of openJoined (Declined: sql is read instead).
    Read readJoined(const QSqlDatabase& db, fbnative::Transaction& tx, std::vector<Field>& fields, Blocks& blocks,
                    int& rows);
    // True when the statement is refused before it is sent (a literal too long), with the reason shown.
    bool refused(const QString& sql);

    QString m_sql;
    QVariantList m_values;
    std::unique_ptr<KeyedJoin> m_join;  // set by openJoined until the text is replaced
    Joiner m_joiner;
    QString m_connection;  // connection name of the last open; empty: the program's connection
    QString m_error;
    bool m_open = false;
    bool m_reportErrors = true;
    std::vector<Field> m_fields;
    // The rows of a plain read through the client API, kept as it delivered them; else (a joined
    // read, Qt's driver) the rows in blocks of kBlockRows, row-major, m_fields.size() values a row:
    // a block is filled once and never moved, so a large result costs one write of every value.
    std::unique_ptr<fbnative::CompactRows> m_compact;
    static constexpr int kBlockShift = 10;
    static constexpr int kBlockRows = 1 << kBlockShift;
    Blocks m_blocks;
    int m_rows = 0;
    QVariant cell(int row, int col) const;
    bool cellIsNull(int row, int col) const;
};
