/*
 * Runs a select and keeps its whole result in memory as a flat, read-only table for Qt views. The
 * opens store the sql, its values and perhaps a keyed join, and load() then tries the join, the
 * plain native read and QSqlQuery in that order, moving on when a way declines. Reading goes into
 * local containers, and the model's own state is replaced only at the end, inside one model reset.
 * Rows then lie either in m_compact or in m_blocks, and cell() and cellIsNull() hide which. The
 * texts, sums and searches are worked out from those rows on each call.
 */
#include "core/grid/tquerymodel.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <numeric>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/globals.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

TQueryModel::TQueryModel(QObject* parent) : QAbstractTableModel(parent) {}

TQueryModel::~TQueryModel() = default;

// Drops the join because it belongs to the sql it was made for. An open that wants one must
// therefore set m_join after this call.
void TQueryModel::setSql(const QString& sql, const QVariantList& values)
{
    m_sql = sql;
    m_values = values;
    m_join.reset();
}

// Returns true when the sql must not run. The opens call it before they touch any member, so a
// refused sql leaves the earlier statement ready for reload(). m_error is set even when warnings
// are switched off.
bool TQueryModel::refused(const QString& sql)
{
    // The list stays as it was.
    const QString why = literalTooLong(sql);
    if (why.isEmpty())
        return false;
    m_error = why;
    if (m_reportErrors)
        TMVarsMsg::ShowWarning(why);
    return true;
}

bool TQueryModel::open(const QString& sql, const QVariantList& values)
{
    if (refused(sql))
        return false;
    // An empty name stands for the MVars connection, which reload() then asks for anew.
    m_connection.clear();
    setSql(sql, values);
    // Without a joiner, or when it returns nothing, m_join stays empty and the sql is read as it
    // stands.
    if (m_joiner)
        if (std::optional<KeyedJoin> join = m_joiner(sql, values))
            m_join = std::make_unique<KeyedJoin>(std::move(*join));
    return load(MVars ? TMVarsSql::Connection() : QSqlDatabase());
}

// The joiner is not asked here. The connection is remembered by name, so reload() looks it up
// again instead of holding a handle.
bool TQueryModel::open(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    if (refused(sql))
        return false;
    m_connection = db.connectionName();
    setSql(sql, values);
    return load(db);
}

// The join brings the values for its own parts. The sql is the fallback when the join is declined,
// and it runs with no bound values.
bool TQueryModel::openJoined(const QString& sql, const KeyedJoin& join)
{
    if (refused(sql))
        return false;
    m_connection.clear();
    setSql(sql);
    m_join = std::make_unique<KeyedJoin>(join);
    return load(MVars ? TMVarsSql::Connection() : QSqlDatabase());
}

// Runs the stored sql, values and join again; setSql() is not called, so the join survives.
bool TQueryModel::reload()
{
    // The false keeps Qt from opening a closed connection here; load() then reports it as not
    // connected.
    const QSqlDatabase db = m_connection.isEmpty() && MVars ? TMVarsSql::Connection()
                                                            : QSqlDatabase::database(m_connection, false);
    return load(db);
}

// Clears the fields too, so labels, formats and tags are lost, unlike after a failed load. The sql
// and connection stay, and reload() can fill the model again.
void TQueryModel::close()
{
    beginResetModel();
    m_open = false;
    m_compact.reset();
    m_blocks.clear();
    m_rows = 0;
    m_fields.clear();
    endResetModel();
    emit loaded();
}

// A block holds kBlockRows whole rows of n values, so a row never spans two blocks. With no
// columns it still gets one value per row, which avoids an empty block.
QVariant* TQueryModel::newBlock(Blocks& blocks, int n)
{
    return blocks.add(size_t(kBlockRows) * size_t(qMax(1, n)));
}

// Fetches straight into the blocks, and each receives the start of every row once it is filled.
// The loop ends alike at the last row and at an error, so the caller must look at the statement's
// errorText() afterwards.
int TQueryModel::fetchAll(fbnative::Statement& st, Blocks& blocks, int n, const std::function<void(QVariant*)>& each)
{
    int rows = 0;
    QVariant* at = nullptr;
    int left = 0;
    for (;;) {
        if (left == 0) {
            at = newBlock(blocks, n);
            left = kBlockRows;
        }
        if (!st.fetchInto(at))
            break;
        if (each)
            each(at);
        at += n;
        --left;
        ++rows;
    }
    // The block begun for the row after the last holds nothing.
    if (left == kBlockRows)
        blocks.dropLast();
    return rows;
}

// Qt's driver turns every value of a row into a QVariant of its cache, and QSqlQuery::value copies
// it again; its record() reads the system tables once for every scaled column. On Firebird the
// statement runs here through the client API instead, each value kept as the client library
// delivers it (fbnative::CompactRows) and converted when it is asked for, to the same value, type
// and null as Qt's driver gives. What it does not read the same way it declines before anything
// ran, and Qt's driver reads it: a read inside a save scope (it belongs to Qt's transaction),
// statements other than selects, array columns, values Qt would convert on its own.
TQueryModel::Read TQueryModel::readNative(const QSqlDatabase& db, fbnative::Transaction& tx,
                                          std::vector<Field>& fields, fbnative::CompactRows& rows)
{
    fbnative::Statement st(db, m_sql, &tx);
    if (!st.isValid()) {
        m_error = st.errorText();
        return Read::Failed;
    }
    if (!st.isSelect() || !st.takesAsQt(m_values))
        return Read::Declined;
    const int n = st.columnCount();
    fields.resize(n);
    for (int i = 0; i < n; ++i) {
        fields[i].type = st.columnType(i);
        // A column without a Qt type is left to Qt's driver, still before the statement has run.
        if (!fields[i].type.isValid())
            return Read::Declined;
        fields[i].name = st.columnName(i);
        fields[i].precision = st.columnScale(i);
    }
    // From here on an error is Failed and not Declined: load() reports it and does not run the
    // statement a second time through Qt.
    if (!st.exec(tx, m_values)) {
        m_error = st.errorText();
        return Read::Failed;
    }
    // The loop has no body because fetchInto() itself adds the row to rows. It returns false at
    // the end and on an error, which the error text tells apart.
    while (st.fetchInto(rows)) {
    }
    if (!st.errorText().isEmpty()) {
        m_error = st.errorText();
        return Read::Failed;
    }
    return Read::Done;
}

namespace {

// A key as the engine compares text: trailing blanks do not count.
QString joinKey(const QVariant& v)
{
    QString s = v.toString();
    qsizetype n = s.size();
    // Only spaces are cut, so "AB  " and "AB" give one key while a trailing tab still counts. A
    // value of blanks alone becomes an empty key, which can match; it is not treated as null.
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

} // namespace

// The engine looks up every row's names by index, each look-up a key built and a B-tree walked;
// over a few hundred thousand rows sharing a hundred thousand goods that is most of the read.
// Here the names are read once, in one pass, and joined by a hash of their keys.
TQueryModel::Read TQueryModel::readJoined(const QSqlDatabase& db, fbnative::Transaction& tx,
                                          std::vector<Field>& fields, Blocks& blocks, int& rows)
{
    const auto columnOf = [](const fbnative::Statement& st, const QString& name) {
        for (int i = 0; i < st.columnCount(); ++i)
            if (st.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    fbnative::Statement main(db, m_join->main, &tx);
    if (!main.isValid() || !main.isSelect())
        return Read::Declined;
    const int nm = main.columnCount();
    // A lookup's rows in blocks as the model's own (filled once, never moved), found by key.
    struct Lookup {
        std::unique_ptr<fbnative::Statement> st;
        std::vector<int> keys;  // columns of main or of an earlier lookup
        std::vector<int> keyFrom;  // -1: main; else that lookup
        bool required = true;
        QVariantList values;
        Blocks rows;
        // Points at row starts inside rows, so those blocks must live and stay in place as long as
        // the hash is used.
        QHash<QString, const QVariant*> byKey;
        const QVariant* found = nullptr;  // for the current main row
    };
    std::vector<Lookup> lookups(size_t(m_join->lookups.size()));
    for (size_t l = 0; l < lookups.size(); ++l) {
        const KeyedJoin::Lookup& j = m_join->lookups.at(qsizetype(l));
        Lookup& k = lookups[l];
        k.st = std::make_unique<fbnative::Statement>(db, j.sql, &tx);
        k.required = j.required;
        k.values = j.values;
        // A lookup's own key values are its first columns, in the order of j.keys, so it needs at
        // least that many columns.
        if (!k.st->isValid() || !k.st->isSelect() || j.keys.isEmpty() || k.st->columnCount() < j.keys.size())
            return Read::Declined;
        for (const QString& key : j.keys) {
            int from = -1, col = columnOf(main, key);
            // Main is searched first, then only lookups before this one. Their found row is
            // already set when this lookup's turn comes for a main row.
            for (size_t e = 0; col < 0 && e < l; ++e)
                if ((col = columnOf(*lookups[e].st, key)) >= 0)
                    from = int(e);
            if (col < 0)
                return Read::Declined;
            k.keys.push_back(col);
            k.keyFrom.push_back(from);
        }
    }
    // Each column from main (moved: a main column is shown once) or from a lookup (copied).
    struct Source {
        int lookup;  // -1: main
        int col;
    };
    std::vector<Source> sources;
    std::vector<bool> mainUsed(size_t(nm), false);
    const int n = int(m_join->columns.size());
    fields.resize(n);
    for (int i = 0; i < n; ++i) {
        const QString& name = m_join->columns.at(i);
        // A name held by both main and a lookup is taken from main; among lookups the first one
        // wins.
        Source s{-1, columnOf(main, name)};
        for (size_t l = 0; s.col < 0 && l < lookups.size(); ++l)
            s = Source{int(l), columnOf(*lookups[l].st, name)};
        // A main value is moved out of the row buffer, so a second output column from the same
        // source would find it emptied.
        if (s.col < 0 || (s.lookup < 0 && mainUsed[size_t(s.col)]))
            return Read::Declined;
        if (s.lookup < 0)
            mainUsed[size_t(s.col)] = true;
        const fbnative::Statement& st = s.lookup < 0 ? main : *lookups[size_t(s.lookup)].st;
        fields[i].type = st.columnType(s.col);
        if (!fields[i].type.isValid())
            return Read::Declined;
        fields[i].name = st.columnName(s.col);
        fields[i].precision = st.columnScale(s.col);
        sources.push_back(s);
    }
    // Indexed by output column, and each null carries its column's type, so a missing match still
    // has the type the field announces.
    std::vector<QVariant> nulls;  // a missing lookup row's values
    for (const Field& f : fields)
        nulls.emplace_back(f.type);

    // A row's key in cols (null: none): main's key columns, or a lookup row's first ones.
    const auto keyOf = [](const QVariant* values, const std::vector<int>& cols, QString& key) {
        key.clear();
        for (size_t i = 0; i < cols.size(); ++i) {
            const QVariant& v = values[cols[i]];
            // A null part leaves the row out of the hash, since null equals nothing in a join.
            if (v.isNull())
                return false;
            // The separator keeps the parts apart: without it "A" with "BC" and "AB" with "C"
            // would both give "ABC".
            if (i > 0)
                key += QChar(0x1f);
            key += joinKey(v);
        }
        return true;
    };
    QString key;
    for (Lookup& k : lookups) {
        if (!k.st->exec(tx, k.values))
            return Read::Declined;
        std::vector<int> own(k.keys.size());
        // Yields 0, 1, 2 and so on: the lookup's leading columns that hold its key.
        std::iota(own.begin(), own.end(), 0);
        // A key held twice would give its main rows twice in sql: the parts cannot tell.
        bool twice = false;
        fetchAll(*k.st, k.rows, k.st->columnCount(), [&](QVariant* row) {
            if (keyOf(row, own, key)) {
                // insert() replaces the entry of a key already there, so the size does not grow.
                // With 5 keys before and still 5 after, the key came twice.
                const qsizetype before = k.byKey.size();
                k.byKey.insert(key, row);
                twice = twice || k.byKey.size() == before;
            }
        });
        if (twice || !k.st->errorText().isEmpty())
            return Read::Declined;
    }
    if (!main.exec(tx, m_join->values))
        return Read::Declined;

    std::vector<QVariant> row(static_cast<size_t>(nm));
    QVariant* at = nullptr;
    int left = 0;
    while (main.fetchInto(row.data())) {
        bool keep = true;
        // The order of the lookups matters, because a later one may take its key from the row an
        // earlier one found.
        for (Lookup& k : lookups) {
            k.found = nullptr;
            // the key from main's row or from the rows found before
            key.clear();
            bool whole = true;
            for (size_t i = 0; whole && i < k.keys.size(); ++i) {
                // When that earlier lookup found nothing there is no key either, so a gap passes
                // down the chain. Each lookup's required flag then decides on its own whether the
                // main row stays.
                const QVariant* from = k.keyFrom[i] < 0 ? row.data() : lookups[size_t(k.keyFrom[i])].found;
                if (!from || from[k.keys[i]].isNull()) {
                    whole = false;
                    break;
                }
                if (i > 0)
                    key += QChar(0x1f);
                // The key must be built just as keyOf() builds it, with the same trimming and
                // separator, or no row would match.
                key += joinKey(from[k.keys[i]]);
            }
            if (whole) {
                const auto it = k.byKey.constFind(key);
                if (it != k.byKey.cend())
                    k.found = *it;
            }
            if (!k.found && k.required)
                keep = false;
        }
        if (!keep)
            continue;
        // A block is begun only once a row is sure to be kept, so no empty one is left to drop,
        // unlike in fetchAll().
        if (left == 0) {
            at = newBlock(blocks, n);
            left = kBlockRows;
        }
        // Remembers the start of the row, since at moves on with each value and compute needs the
        // finished row from its first column.
        QVariant* made = at;
        for (size_t i = 0; i < sources.size(); ++i) {
            const Source& s = sources[i];
            if (s.lookup < 0) {
                *at++ = std::move(row[size_t(s.col)]);
            } else {
                // Copied and not moved, because many main rows may share one lookup row.
                const QVariant* found = lookups[size_t(s.lookup)].found;
                *at++ = found ? found[s.col] : nulls[i];
            }
        }
        if (m_join->compute)
            m_join->compute(made);
        --left;
        ++rows;
    }
    return main.errorText().isEmpty() ? Read::Done : Read::Declined;
}

// Returns true only when the whole result was read and the transaction of the read, if it had one,
// was committed. On failure the model ends up without rows and m_error holds the reason.
bool TQueryModel::load(const QSqlDatabase& db)
{
    m_error.clear();
    std::vector<Field> fields;
    Blocks blocks;
    auto compact = std::make_unique<fbnative::CompactRows>();
    int rows = 0;
    // The native reads share one snapshot; a declined or failed joined read leaves sql to be read
    // in it.
    Read native = Read::Declined;
    std::unique_ptr<fbnative::Transaction> tx;
    // Inside a save scope no native transaction is begun, so both native reads are skipped and the
    // sql runs through QSqlQuery.
    if (!DbTransaction::active(db) && fbnative::attachment(db)) {
        tx = std::make_unique<fbnative::Transaction>(db, fbnative::Transaction::Isolation::Snapshot);
        if (!tx->isOpen())
            tx.reset();
    }
    if (tx && m_join) {
        native = readJoined(db, *tx, fields, blocks, rows);
        if (native != Read::Done) {
            // A join may decline halfway, with fields and rows already filled in; the next read
            // has to start from nothing.
            fields.clear();
            blocks.clear();
            rows = 0;
        }
    }
    bool plain = false;
    if (tx && native != Read::Done) {
        native = readNative(db, *tx, fields, *compact);
        plain = true;
        rows = compact->rowCount();
    }
    // Done can only come from a read that had tx, so tx is set here. A failed commit discards the
    // rows just read.
    if (native == Read::Done && !tx->commit()) {
        m_error = tx->errorText();
        native = Read::Failed;
    }
    tx.reset();
    bool ok = native == Read::Done;
    if (native == Read::Declined) {
        fields.clear();
        blocks.clear();
        plain = false;
        rows = 0;
        // A read of its own runs in a short transaction that ends with the read; inside a save
        // scope the read belongs to that scope.
        std::unique_ptr<DbTransaction> tx;
        if (db.isOpen() && !DbTransaction::active(db))
            tx = std::make_unique<DbTransaction>(db);
        QSqlQuery q(db);
        // Must be set before the query runs. Each row is copied out once and never revisited, so
        // Qt need not cache the result.
        q.setForwardOnly(true);
        bool ran = false;
        if (!db.isOpen())
            m_error = QStringLiteral("数据库未连接");
        else if (m_values.isEmpty())
            ran = q.exec(m_sql);
        else if (q.prepare(m_sql)) {
            // Values are bound by position, in the order of the list.
            for (const QVariant& v : m_values)
                q.addBindValue(v);
            ran = q.exec();
        }
        if (ran) {
            const QSqlRecord rec = q.record();
            const int n = rec.count();
            fields.resize(n);
            for (int i = 0; i < n; ++i) {
                const QSqlField f = rec.field(i);
                fields[i].name = f.name();
                fields[i].type = f.metaType();
                fields[i].precision = f.precision();
            }
            QVariant* at = nullptr;
            int left = 0;
            while (q.next()) {
                if (left == 0) {
                    at = newBlock(blocks, n);
                    left = kBlockRows;
                }
                for (int i = 0; i < n; ++i)
                    *at++ = q.value(i);
                --left;
                ++rows;
            }
            // next() returns false at the end and on an error, so only lastError() shows whether
            // all rows came.
            ran = !q.lastError().isValid();
        }
        // The text is taken before clear() below, which resets the query and its error.
        if (!ran && m_error.isEmpty())
            m_error = sqlErrorText(q.lastError());
        // The query lets go of its statement before the transaction it ran in is committed.
        q.finish();
        q.clear();
        ok = ran;
        if (tx) {
            // The commit is tried after a failed read as well, but its error is kept only when the
            // read went well, so the first error stands.
            if (!tx->commit() && ok) {
                ok = false;
                m_error = tx->errorText();
            }
        }
    }

    // Captions, formats and marks set on the fields survive a reload by field name.
    for (Field& f : fields) {
        // m_fields still holds the previous result here. The first old field of that name wins, so
        // two new columns of one name both get its settings. This holds for an open with other sql
        // too.
        for (const Field& old : m_fields) {
            if (old.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                f.label = old.label;
                f.format = old.format;
                f.tag = old.tag;
                break;
            }
        }
    }

    beginResetModel();
    if (ok) {
        m_fields = std::move(fields);
        // cell() chooses the store by whether m_compact is set, so it must be null whenever the
        // rows are in blocks.
        m_compact = plain ? std::move(compact) : nullptr;
        m_blocks = std::move(blocks);
        m_rows = rows;
        m_open = true;
    } else {
        // m_fields is left alone on failure, so the columns and their settings are still there for
        // the next load.
        m_compact.reset();
        m_blocks.clear();
        m_rows = 0;
        m_open = false;
    }
    endResetModel();

    if (!ok && m_reportErrors && MVars)
        TMVarsSql::LogSqlError(m_sql, QStringLiteral(": ") + m_error);
    // Sent after a failed load too; listeners have to ask whether the model is open.
    emit loaded();
    return ok;
}

QString TQueryModel::fieldName(int col) const
{
    return col >= 0 && col < fieldCount() ? m_fields[col].name : QString();
}

int TQueryModel::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An index out of range gives an invalid type, which makes the type tests below answer false
// without a check of their own.
QMetaType TQueryModel::fieldType(int col) const
{
    return col >= 0 && col < fieldCount() ? m_fields[col].type : QMetaType();
}

bool TQueryModel::isFloatField(int col) const
{
    const int id = fieldType(col).id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool TQueryModel::isNumberField(int col) const
{
    switch (fieldType(col).id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool TQueryModel::isDateField(int col) const
{
    const int id = fieldType(col).id();
    return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

// Byte arrays count as text here.
bool TQueryModel::isTextField(int col) const
{
    const int id = fieldType(col).id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

// The field name stands in while no label is set, so setting an empty label brings the name back.
QString TQueryModel::displayLabel(int col) const
{
    if (col < 0 || col >= fieldCount())
        return {};
    return m_fields[col].label.isEmpty() ? m_fields[col].name : m_fields[col].label;
}

void TQueryModel::setDisplayLabel(int col, const QString& label)
{
    if (col < 0 || col >= fieldCount())
        return;
    m_fields[col].label = label;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

QString TQueryModel::displayFormat(int col) const
{
    return col >= 0 && col < fieldCount() ? m_fields[col].format : QString();
}

void TQueryModel::setDisplayFormat(int col, const QString& format)
{
    if (col < 0 || col >= fieldCount() || m_fields[col].format == format)
        return;
    m_fields[col].format = format;
    // Without rows the last index would be row -1, so no signal is sent.
    if (m_rows > 0)
        emit dataChanged(index(0, col), index(m_rows - 1, col), {Qt::DisplayRole});
}

int TQueryModel::fieldTag(int col) const
{
    return col >= 0 && col < fieldCount() ? m_fields[col].tag : 0;
}

// Sends no signal, as neither data() nor headerData() uses the tag.
void TQueryModel::setFieldTag(int col, int tag)
{
    if (col >= 0 && col < fieldCount())
        m_fields[col].tag = tag;
}

void TQueryModel::setAllFieldTags(int tag)
{
    for (Field& f : m_fields)
        f.tag = tag;
}

// Checks no bounds; callers must pass an existing row and column. In the blocks the high bits of
// row choose the block and the low bits the row in it, which needs kBlockRows to be 1 <<
// kBlockShift. If the shift were 10, row 2050 of a 3-column result would be row 2 of block 2, and
// its column 1 the value at 2 * 3 + 1 = 7.
QVariant TQueryModel::cell(int row, int col) const
{
    if (m_compact)
        return m_compact->value(row, col);
    return m_blocks[size_t(row) >> kBlockShift][size_t(row & (kBlockRows - 1)) * m_fields.size() + col];
}

bool TQueryModel::cellIsNull(int row, int col) const
{
    // Asks the compact rows directly, so no QVariant is made just to test for null.
    if (m_compact)
        return m_compact->isNull(row, col);
    return m_blocks[size_t(row) >> kBlockShift][size_t(row & (kBlockRows - 1)) * m_fields.size() + col].isNull();
}

QVariant TQueryModel::value(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= fieldCount())
        return {};
    return cell(row, col);
}

// An unknown name becomes column -1 and so gives an invalid value, the same as a row out of range.
QVariant TQueryModel::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

QString TQueryModel::text(int row, int col) const
{
    const QVariant v = value(row, col);
    // Also catches a row or column out of range, so m_fields[col] below is always a valid access.
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return sqlFieldText(v);
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString& fmt = m_fields[col].format;
        const double d = v.toDouble();
        // 15 digits hide binary rounding: 0.1 + 0.2 shows as 0.3 and not 0.30000000000000004.
        return fmt.isEmpty() ? QString::number(d, 'g', 15) : TMVarsFormat::FormatFloat(fmt, d);
    }
    default:
        // Whole numbers go through the format only when one is set; a format on a text field has
        // no effect.
        if (!m_fields[col].format.isEmpty() && isNumberField(col))
            return TMVarsFormat::FormatFloat(m_fields[col].format, v.toDouble());
        return sqlFieldText(v);
    }
}

namespace {
// Null counts as 0. A value Qt cannot convert, such as a text it does not read as a number, is
// passed on to SafeStrToFloat.
double asNumber(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : TMVarsFormat::SafeStrToFloat(v.toString());
}
}  // namespace

double TQueryModel::sum(int col) const
{
    double s = 0;
    if (col < 0 || col >= fieldCount())
        return 0;
    double d = 0;
    for (int r = 0; r < m_rows; ++r)
        s += m_compact && m_compact->number(r, col, d) ? d : asNumber(cell(r, col));
    return s;
}

// Goes through value(), so a row out of range adds 0. A row listed twice is added twice.
double TQueryModel::sum(int col, const QList<int>& rows) const
{
    double s = 0;
    for (int r : rows)
        s += asNumber(value(r, col));
    return s;
}

// Counts the cells that are not null, as SQL's COUNT of a column does.
int TQueryModel::count(int col) const
{
    int c = 0;
    if (col < 0 || col >= fieldCount())
        return 0;
    for (int r = 0; r < m_rows; ++r)
        if (!cellIsNull(r, col))
            ++c;
    return c;
}

// Compares the text as shown, formats included, and case matters. To find the next match, pass the
// last result plus one; a negative start means row 0.
int TQueryModel::locate(int col, const QString& prefix, int from) const
{
    for (int r = qMax(0, from); r < m_rows; ++r)
        if (text(r, col).startsWith(prefix))
            return r;
    return -1;
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_rows;
}

int TQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fieldCount();
}

QVariant TQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    // The raw value with its own type, where the display role gives the formatted text.
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return isNumberField(index.column()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                             : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return displayLabel(section);
    // Row headers count from 1, while sections count from 0.
    return section + 1;
}

Qt::ItemFlags TQueryModel::flags(const QModelIndex& index) const
{
    // Without the editable flag views open no editor, though data() answers the edit role.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
