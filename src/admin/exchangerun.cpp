#include "admin/exchangerun.h"

#include <QHash>
#include <QVariantList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/dbtransaction.h"
#include "core/sqlscanner.h"
#include "core/saveexec.h"
#include "core/savescope.h"
#include "core/tmvars_sql.h"

namespace admin {
namespace {

using sqlsplit::isWordChar;

// The piece's code with each literal (and, when numbers is set, each bare whole number) made "?",
// the values in order. Comments go.
QString takeValues(QStringView piece, bool numbers, QStringList& values, QList<bool>* isNumber = nullptr)
{
    QString code;
    code.reserve(piece.size());
    values.reserve(values.size() + 64);
    const qsizetype n = piece.size();
    qsizetype copied = 0;  // piece[copied, i) is code still to append
    const auto take = [&](qsizetype at) { code += piece.mid(copied, at - copied); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = piece.at(i);
        if (c == QLatin1Char('\'')) {
            take(i);
            QString v;
            qsizetype from = i + 1;
            for (;;) {
                const qsizetype q = piece.indexOf(QLatin1Char('\''), from);
                if (q < 0) {
                    v += piece.mid(from);
                    i = n;
                    break;
                }
                v += piece.mid(from, q - from);
                if (q + 1 < n && piece.at(q + 1) == QLatin1Char('\'')) {
                    v += QLatin1Char('\'');
                    from = q + 2;
                    continue;
                }
                i = q + 1;
                break;
            }
            values << std::move(v);
            if (isNumber)
                *isNumber << false;
            code += QLatin1Char('?');
            copied = i;
        } else if (c == QLatin1Char('/') && i + 1 < n && piece.at(i + 1) == QLatin1Char('*')) {
            take(i);
            const qsizetype end = piece.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            code += QLatin1Char(' ');
            copied = i;
        } else if (numbers && c.isDigit() && (i == 0 || !isWordChar(piece.at(i - 1)))) {
            qsizetype j = i;
            while (j < n && piece.at(j).isDigit())
                ++j;
            if (j == n || !isWordChar(piece.at(j))) {
                take(i);
                values << piece.mid(i, j - i).toString();
                if (isNumber)
                    *isNumber << true;
                code += QLatin1Char('?');
                copied = j;
            }
            i = j;
        } else {
            ++i;
        }
    }
    take(n);
    return code;
}

// Text parameters of a block: wide enough for the longest value, in a few steps so that the
// blocks of one shape share one prepared statement.
int parameterWidth(const QStringList& values, qsizetype from, qsizetype count)
{
    qsizetype longest = 1;
    for (qsizetype i = from; i < from + count; ++i)
        longest = qMax(longest, values.at(i).size());
    int width = 64;
    while (width < longest && width < 8191)
        width *= 4;
    return qMin(width, 8191);
}

// An EXECUTE BLOCK running code, its "?" made input parameters P0, P1 ...: a line number stays a
// number, compared with its integer column as written; a text is as wide as width.
QString blockSql(const QString& code, const QList<bool>& isNumber, qsizetype from, int width)
{
    const QString text = QStringLiteral(" varchar(") + QString::number(width) + QStringLiteral(") = ?");
    const QString number = QStringLiteral(" bigint = ?");
    QString head = QStringLiteral("EXECUTE BLOCK (");
    QString body;
    body.reserve(code.size() + 4 * (isNumber.size() - from));
    int p = 0;
    for (QChar c : code) {
        if (c != QLatin1Char('?')) {
            body += c;
            continue;
        }
        const QString name = QStringLiteral("P") + QString::number(p);
        head += (p ? QStringLiteral(", ") : QString()) + name + (isNumber.at(from + p) ? number : text);
        body += QLatin1Char(':') + name;
        ++p;
    }
    return (p ? head + QStringLiteral(") AS begin ") : QStringLiteral("EXECUTE BLOCK AS begin ")) + body + QStringLiteral(" end");
}

bool isStockBlock(QStringView piece) { return piece.trimmed().startsWith(QLatin1String("if "), Qt::CaseInsensitive); }

// Where a stock block's leading "if (...) THEN begin ... end else begin ... end" ends in its code;
// -1 when the code does not begin so or nothing follows it.
qsizetype upsertEnd(const QString& code)
{
    using sqlsplit::Scanner;
    Scanner sc(code);
    int depth = 0;
    bool first = true;
    qsizetype closed = -1;  // after the "end" that closed the outermost begin
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        if (k != Scanner::Word)
            continue;
        const QStringView word = sc.token();
        if (first) {
            if (word.compare(QLatin1String("if"), Qt::CaseInsensitive) != 0)
                return -1;
            first = false;
        } else if (closed >= 0) {
            if (word.compare(QLatin1String("else"), Qt::CaseInsensitive) != 0)
                return closed;
            closed = -1;
        } else if (word.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0) {
            ++depth;
        } else if (word.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
            if (--depth < 0)
                return -1;
            if (depth == 0)
                closed = sc.pos();
        }
    }
    return -1;
}

// A stock block's code taken apart once per shape: the row's update or insert, and the re-sum.
struct BlockShape {
    QList<bool> isNumber;
    QString upsertCode;   // empty: the block runs whole, as code
    QString sumCode;
    QString code;
    qsizetype upsertValues = 0;
    QHash<int, QString> upsertSql, sumSql, wholeSql;  // by parameter width

    const QString& sql(QHash<int, QString>& byWidth, const QString& part, qsizetype from, int width)
    {
        QString& s = byWidth[width];
        if (s.isEmpty())
            s = blockSql(part, isNumber, from, width);
        return s;
    }
};

// The re-sum a block left to run: it runs when the next block's differs, before anything else.
struct PendingSum {
    QString sql;
    QStringList values;
};

}  // namespace

QList<BoundExchangeStatement> BindExchangePiece(QStringView piece)
{
    QList<BoundExchangeStatement> out;
    if (isStockBlock(piece)) {
        BoundExchangeStatement b;
        QList<bool> isNumber;
        const QString code = takeValues(piece, true, b.values, &isNumber);
        b.sql = blockSql(code, isNumber, 0, parameterWidth(b.values, 0, b.values.size()));
        out << b;
        return out;
    }
    QStringList values;
    const QString code = takeValues(piece, false, values);
    qsizetype at = 0;
    for (const QString& raw : code.split(QLatin1Char(';'))) {
        const QString sql = raw.trimmed();
        const qsizetype marks = sql.count(QLatin1Char('?'));
        if (!sql.isEmpty())
            out << BoundExchangeStatement{sql, values.mid(at, marks)};
        at += marks;
    }
    return out;
}

namespace {

// A statement ready to run, its values bound.
struct PlannedStatement {
    QString sql;
    QVariantList values;
};

// The pieces' statements in the order they run: text and values only, no database, so that the
// next pieces are prepared while the database runs the last ones.
class Planner {
public:
    // Appends the piece's statements; false with error when a stock block cannot be bound.
    bool add(QStringView piece, QList<PlannedStatement>& out, QString& error)
    {
        if (!isStockBlock(piece)) {
            flush(out);
            for (const BoundExchangeStatement& st : BindExchangePiece(piece))
                put(out, st.sql, st.values, 0, st.values.size());
            return true;
        }
        QStringList values;
        QList<bool> isNumber;
        const QString code = takeValues(piece, true, values, &isNumber);
        const qsizetype n = values.size();
        if (code.count(QLatin1Char('?')) != n) {
            // A "?" standing in the code itself: no value to give it.
            error = QStringLiteral("a stock block holds a \"?\" of its own: ") + code.left(200);
            return false;
        }
        // Blocks of one code share their parts; a block whose literals and numbers stand
        // elsewhere in the same code (never written so) runs whole.
        auto it = m_shapes.find(code);
        if (it != m_shapes.end() && it->isNumber != isNumber) {
            flush(out);
            put(out, blockSql(code, isNumber, 0, parameterWidth(values, 0, n)), values, 0, n);
            return true;
        }
        if (it == m_shapes.end()) {
            BlockShape shape;
            shape.isNumber = isNumber;
            shape.code = code;
            const qsizetype end = upsertEnd(code);
            if (end > 0 && !QStringView(code).mid(end).trimmed().isEmpty()) {
                shape.upsertCode = code.left(end);
                shape.sumCode = code.mid(end);
                shape.upsertValues = shape.upsertCode.count(QLatin1Char('?'));
            }
            it = m_shapes.insert(code, shape);
        }
        BlockShape& shape = *it;
        if (shape.upsertCode.isEmpty()) {
            flush(out);
            put(out, shape.sql(shape.wholeSql, shape.code, 0, parameterWidth(values, 0, n)), values, 0, n);
            return true;
        }
        const qsizetype k = shape.upsertValues;
        PendingSum sum{shape.sql(shape.sumSql, shape.sumCode, k, parameterWidth(values, k, n - k)), values.mid(k)};
        if (m_pending && (m_pending->sql != sum.sql || m_pending->values != sum.values))
            flush(out);
        put(out, shape.sql(shape.upsertSql, shape.upsertCode, 0, parameterWidth(values, 0, k)), values, 0, k);
        m_pending = std::move(sum);
        return true;
    }

    // The re-sum still due, after the last piece.
    void flush(QList<PlannedStatement>& out)
    {
        if (m_pending)
            put(out, m_pending->sql, m_pending->values, 0, m_pending->values.size());
        m_pending.reset();
    }

private:
    static void put(QList<PlannedStatement>& out, const QString& sql, const QStringList& values, qsizetype from, qsizetype count)
    {
        PlannedStatement st{sql, {}};
        st.values.reserve(count);
        for (qsizetype i = from; i < from + count; ++i)
            st.values << values.at(i);
        out << std::move(st);
    }

    QHash<QString, BlockShape> m_shapes;
    std::optional<PendingSum> m_pending;
};

// One lot of planned statements handed from the planning thread to the running one.
struct PlannedLot {
    QList<PlannedStatement> statements;
    qsizetype done = 0;  // characters of the text planned so far
    QString error;       // planning failed here; nothing after it
    bool last = false;
};

// Plans the pieces on a thread of its own, a few lots ahead of the one taking them.
class PlanningThread {
public:
    explicit PlanningThread(const QList<QStringView>& pieces) : m_thread([this, &pieces] { plan(pieces); }) {}
    ~PlanningThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    PlanningThread(const PlanningThread&) = delete;
    PlanningThread& operator=(const PlanningThread&) = delete;

    PlannedLot take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_lots.empty(); });
        PlannedLot lot = std::move(m_lots.front());
        m_lots.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return lot;
    }

private:
    static constexpr qsizetype kLotSize = 256;
    static constexpr size_t kLotsAhead = 8;

    // False when the taker has gone.
    bool give(PlannedLot&& lot)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || m_lots.size() < kLotsAhead; });
        if (m_stop)
            return false;
        m_lots.push_back(std::move(lot));
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

    void plan(const QList<QStringView>& pieces)
    {
        Planner planner;
        PlannedLot lot;
        for (QStringView piece : pieces) {
            if (!planner.add(piece, lot.statements, lot.error)) {
                lot.last = true;
                give(std::move(lot));
                return;
            }
            lot.done += piece.size();
            if (lot.statements.size() >= kLotSize) {
                const qsizetype done = lot.done;
                if (!give(std::exchange(lot, PlannedLot{})))
                    return;
                lot.done = done;
            }
        }
        planner.flush(lot.statements);
        lot.last = true;
        give(std::move(lot));
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<PlannedLot> m_lots;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is made
};

}  // namespace

bool RunExchangePieces(const QList<QStringView>& pieces, const std::function<void(qsizetype done)>& progress)
{
    const QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QString err = tx.errorText();
    if (!tx.isOpen()) {
        SaveScope::keepFailure(QString(), err, QString());
        return false;
    }
    SaveStatements run(db);
    QString no;
    PlanningThread planned(pieces);
    for (;;) {
        const PlannedLot lot = planned.take();
        for (const PlannedStatement& st : lot.statements) {
            if (!run.run(st.sql, st.values, false, no, err)) {
                tx.rollback();
                SaveScope::keepFailure(st.sql, err, QString());
                return false;
            }
        }
        if (!lot.error.isEmpty()) {
            tx.rollback();
            SaveScope::keepFailure(QString(), lot.error, QString());
            return false;
        }
        if (progress)
            progress(lot.done);
        if (lot.last)
            break;
    }
    if (!tx.commit()) {
        SaveScope::keepFailure(QString(), tx.errorText(), QString());
        return false;
    }
    return true;
}

}  // namespace admin
