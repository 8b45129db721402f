#include "admin/exchangerun.h"

#include <QHash>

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
QString takeValues(const QString& piece, bool numbers, QStringList& values, QList<bool>* isNumber = nullptr)
{
    QString code;
    code.reserve(piece.size());
    const qsizetype n = piece.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = piece.at(i);
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            while (i < n) {
                if (piece.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && piece.at(i + 1) == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += piece.at(i++);
            }
            values << v;
            if (isNumber)
                *isNumber << false;
            code += QLatin1Char('?');
        } else if (c == QLatin1Char('/') && i + 1 < n && piece.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = piece.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            code += QLatin1Char(' ');
        } else if (numbers && c.isDigit() && (i == 0 || !isWordChar(piece.at(i - 1)))) {
            qsizetype j = i;
            while (j < n && piece.at(j).isDigit())
                ++j;
            if (j < n && isWordChar(piece.at(j))) {
                code += piece.mid(i, j - i);
            } else {
                values << piece.mid(i, j - i);
                if (isNumber)
                    *isNumber << true;
                code += QLatin1Char('?');
            }
            i = j;
        } else {
            code += c;
            ++i;
        }
    }
    return code;
}

// Text parameters of a block: wide enough for the longest value, in a few steps so that the
// blocks of one shape share one prepared statement.
int parameterWidth(const QStringList& values)
{
    qsizetype longest = 1;
    for (const QString& v : values)
        longest = qMax(longest, v.size());
    int width = 64;
    while (width < longest && width < 8191)
        width *= 4;
    return qMin(width, 8191);
}

}  // namespace

QList<BoundExchangeStatement> BindExchangePiece(const QString& piece)
{
    QList<BoundExchangeStatement> out;
    if (piece.trimmed().startsWith(QLatin1String("if "), Qt::CaseInsensitive)) {
        BoundExchangeStatement b;
        QList<bool> isNumber;
        const QString code = takeValues(piece, true, b.values, &isNumber);
        // A line number stays a number: compared with its integer column as written.
        const QString text = QStringLiteral(" varchar(") + QString::number(parameterWidth(b.values)) + QStringLiteral(") = ?");
        const QString number = QStringLiteral(" bigint = ?");
        QString head = QStringLiteral("EXECUTE BLOCK (");
        QString body;
        body.reserve(code.size() + 4 * b.values.size());
        int p = 0;
        for (QChar c : code) {
            if (c != QLatin1Char('?')) {
                body += c;
                continue;
            }
            const QString name = QStringLiteral("P") + QString::number(p);
            head += (p ? QStringLiteral(", ") : QString()) + name + (isNumber.at(p) ? number : text);
            body += QLatin1Char(':') + name;
            ++p;
        }
        b.sql = (p ? head + QStringLiteral(") AS begin ") : QStringLiteral("EXECUTE BLOCK AS begin ")) + body + QStringLiteral(" end");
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

bool RunExchangePieces(const QStringList& pieces, const std::function<void(qsizetype done)>& progress)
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
    qsizetype done = 0;
    int count = 0;
    for (const QString& piece : pieces) {
        for (const BoundExchangeStatement& st : BindExchangePiece(piece)) {
            QVariantList values;
            values.reserve(st.values.size());
            for (const QString& v : st.values)
                values << v;
            if (!run.run(st.sql, values, false, no, err)) {
                tx.rollback();
                SaveScope::keepFailure(st.sql, err, QString());
                return false;
            }
        }
        done += piece.size();
        if (progress && ++count % 256 == 0)
            progress(done);
    }
    if (!tx.commit()) {
        SaveScope::keepFailure(QString(), tx.errorText(), QString());
        return false;
    }
    return true;
}

}  // namespace admin

namespace admin {

}  // namespace admin
