#include "core/tmvars.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <unordered_map>

#include "core/dbtransaction.h"
#include "core/saverun.h"
#include "core/sqlsplit.h"
#include "core/tsqllang.h"

// The executors. Writes go through DbTransaction, so a call made inside an open save scope joins
// it; every query is finished once read, so no read transaction is left open behind a window.
// Firebird 3 has no statement time-out: a command runs until it ends.

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Statements per EXECUTE BLOCK when a Firebird batch is split. A statement of a save batch
// references a few tables or procedures; one block may reference at most 255. A block that still
// hits the limit is sent again in halves (the failed statement left nothing behind).
constexpr int kBlockStatements = 50;

// A save that other workstations' saves kept meeting until its time ran out (runSave).
const QString kConflictText = QStringLiteral("其他电脑正在同时保存同类单据，已重试%1次仍未保存成功，请稍后再保存！");

bool tooManyContexts(const QString& error)
{
    return error.contains(QLatin1String("Too many Contexts"), Qt::CaseInsensitive);
}

bool execQuery(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    if (values.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// SQL Server hands the errors of later statements of a batch over with their result sets.
bool drainResults(QSqlQuery& q, QString& error)
{
    while (q.nextResult()) {
    }
    if (q.lastError().isValid()) {
        error = sqlErrorText(q.lastError());
        return false;
    }
    return true;
}

// Before a failure is shown: no wait cursor stays on over the box.
void clearWaitCursors()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// A statement the back-end would refuse for a literal too long is not sent: the reason in a box.
// A write refused inside a save scope fails the whole scope, as a failing statement would.
bool refusedLong(const QString& sql, bool write = true)
{
    const QString why = literalTooLong(sql);
    if (why.isEmpty())
        return false;
    const QSqlDatabase db = MVars->Connection();
    if (write && DbTransaction::active(db))
        DbTransaction(db).rollback();
    clearWaitCursors();
    TMVars::ShowWarning(why);
    return true;
}

}  // namespace

QString TMVars::SqlLogPath()
{
    QString base = Setup.AppPath;
    if (base.isEmpty())
        base = QFileInfo(ProgramPath()).absolutePath() + QLatin1Char('/');
    return base + QStringLiteral("Data/sql.txt");
}

QString TMVars::RedactSecrets(const QString& text)
{
    static const QRegularExpression pwdWord(QStringLiteral("(pwd|passw|password|口令|密码)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression connPwd(
        QStringLiteral("\\b(PWD|Password)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|'[^']*'|[^;\\s]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pwdAssign(
        QStringLiteral("(\"?\\w*(?:pwd|passw)\\w*\"?\\s*=\\s*)'(?:[^']|'')*'"),
        QRegularExpression::CaseInsensitiveOption);

    // Statements that name a password column keep no literal at all (an insert lists its values
    // apart from its columns).
    QString out = text;
    for (const sqlsplit::Statement& st : sqlsplit::splitBatch(text)) {
        if (sqlsplit::replaceLiterals(st.text, QString()).contains(pwdWord))
            out.replace(st.text, sqlsplit::replaceLiterals(st.text, QStringLiteral("'***'")));
    }
    out.replace(connPwd, QStringLiteral("\\1=***"));
    out.replace(pwdAssign, QStringLiteral("\\1'***'"));
    // Literals holding one of the program's own secrets.
    for (const QString& secret : {Setup.DBPwd, FbPassword(), SqlFallbackPassword()}) {
        if (!secret.isEmpty())
            out.replace(quoteSqlLiteral(secret, true), QStringLiteral("'***'"));
    }
    return out;
}

void TMVars::LogSqlError(const QString& statement, const QString& message)
{
    const QString line = statement + message;
    if (line.isEmpty())
        return;
    clearWaitCursors();
    if (message.contains(QStringLiteral("超时")))
        ShowError(QStringLiteral("操作超时！数据量大或计算机速度慢"));
    else
        ShowError(QStringLiteral("1:") + RedactSecrets(message));
    // A log that cannot be written is not worth a second box: the failure has been shown.
    const QString path = SqlLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteTextFile(RedactSecrets(line), path);
}

bool TMVars::OpenSql(QSqlQuery& query, const QString& sql) { return OpenSql(query, sql, {}); }

bool TMVars::OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (sql.trimmed().isEmpty())
        return true;
    if (refusedLong(sql, false))
        return false;
    query.finish();
    if (execQuery(query, sql, values))
        return true;
    ReportReadError(sql, query);
    return false;
}

void TMVars::ReportReadError(const QString& sql, const QSqlQuery& query)
{
    const QString err = sqlErrorText(query.lastError());
    if (err == QLatin1String("Invalid variant operation"))
        return;
    LogSqlError(sql, QStringLiteral(": ") + err);
}

namespace {

// Runs a read to its first row: false (after the failure was shown) when the statement failed,
// also while fetching (a selectable procedure runs its body then). The query is finished.
bool readFirstRow(TMVars& mv, const QString& sql, const QVariantList& values, QStringList& row, int columns)
{
    row.clear();
    if (refusedLong(sql, false))
        return false;
    QSqlQuery q(mv.Connection());
    q.setForwardOnly(true);
    if (!execQuery(q, sql, values)) {
        mv.ReportReadError(sql, q);
        return false;
    }
    if (q.next()) {
        const int n = columns > 0 ? qMin(columns, q.record().count()) : q.record().count();
        for (int i = 0; i < n; ++i)
            row << sqlFieldText(q.value(i)).trimmed();
    } else if (q.lastError().isValid()) {
        mv.ReportReadError(sql, q);
        return false;
    }
    q.finish();
    return true;
}

}  // namespace

bool TMVars::GetSqlValue(const QString& sql, QString& value) { return GetSqlValue(sql, {}, value); }

bool TMVars::GetSqlValue(const QString& sql, const QVariantList& values, QString& value)
{
    if (sql.isEmpty())
        return true;
    QStringList row;
    const bool ok = readFirstRow(*this, sql, values, row, 1);
    value = row.value(0);
    return ok;
}

bool TMVars::GetSqlValues(const QString& sql)
{
    RowValues.clear();
    if (sql.isEmpty())
        return true;
    return readFirstRow(*this, sql, {}, RowValues, 0);
}

bool TMVars::ExecSql(const QString& sql) { return ExecSql(sql, {}); }

bool TMVars::ExecSql(const QString& sql, const QVariantList& values)
{
    if (sql.isEmpty())
        return true;
    if (refusedLong(sql))
        return false;
    QSqlDatabase db = Connection();
    DbTransaction tx(db);
    QString err = tx.errorText();
    if (tx.isOpen()) {
        QSqlQuery q(db);
        if (execQuery(q, sql, values) && (Setup.isFirebird() || drainResults(q, err))) {
            q.finish();
            if (tx.commit())
                return true;
            err = tx.errorText();
        } else if (err.isEmpty()) {
            err = sqlErrorText(q.lastError());
        }
    }
    tx.rollback();
    LogSqlError(sql, QStringLiteral("  ") + err);
    return false;
}

namespace {

// Runs a batch whose statements all run outside a block, one by one in the caller's transaction,
// as the blocks would: the first error ends it, RltNo is what the last "select ... into RltNo"
// found (a select that finds nothing leaves it as it was). Statements of one shape are prepared
// once and run with their values bound: Firebird compiles every statement it is sent, and
// compiling a block of fifty procedure calls costs more than running them.
bool runFbDirect(QSqlDatabase& db, const QList<sqlsplit::DirectStatement>& batch, QString& no, QString& error)
{
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> prepared;
    QSqlQuery once(db);
    once.setForwardOnly(true);
    for (const sqlsplit::DirectStatement& d : batch) {
        QSqlQuery* q = &once;
        if (!d.args.isEmpty()) {
            std::unique_ptr<QSqlQuery>& p = prepared[d.sql];
            if (!p) {
                p = std::make_unique<QSqlQuery>(db);
                p->setForwardOnly(true);
                if (!p->prepare(d.sql)) {
                    error = sqlErrorText(p->lastError());
                    return false;
                }
            }
            q = p.get();
            for (int i = 0; i < d.args.size(); ++i) {
                const sqlsplit::DirectArg& a = d.args.at(i);
                if (!a.isNo)
                    q->bindValue(i, a.text);
                else
                    q->bindValue(i, no.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(no));
            }
        }
        if (!(q == &once ? q->exec(d.sql) : q->exec())) {
            error = sqlErrorText(q->lastError());
            return false;
        }
        if (d.returnsNo) {
            // A singleton select: the row, then the end of the rows (a procedure runs to its end).
            if (q->record().count() != 1) {
                error = QStringLiteral("Count of column list and variable list do not match");
                return false;
            }
            const bool found = q->next();
            const QString value = found ? sqlFieldText(q->value(0)).trimmed() : QString();
            if (found && q->next()) {
                error = QStringLiteral("multiple rows in singleton select");
                return false;
            }
            if (q->lastError().isValid()) {
                error = sqlErrorText(q->lastError());
                return false;
            }
            if (found)
                no = value;
        }
    }
    return true;
}

// Runs a Firebird batch inside the caller's transaction. On the embedded database, where a call
// costs no round trip, statement by statement when each statement can run on its own and that
// pays (sqlsplit::directBatch); else (and always through a server) as one or more blocks. With
// withNo the first block returns RltNo and each later block takes it in and returns it on; no is
// the last value returned. False with the server's text in error.
bool runFbBatch(QSqlDatabase& db, const QString& batch, bool withNo, QString& no, QString& error)
{
    const QList<sqlsplit::Statement> st = sqlsplit::splitBatch(batch);
    if (st.isEmpty())
        return true;
    if (TMVars::IsEmbeddedServerName(Setup.ServerName)) {
        if (const auto direct = sqlsplit::directBatch(st, withNo)) {
            no.clear();
            return runFbDirect(db, *direct, no, error);
        }
    }
    int size = kBlockStatements;
    int i = 0;
    bool first = true;
    while (i < st.size()) {
        const int count = qMin(size, int(st.size()) - i);
        sqlsplit::BlockKind kind = sqlsplit::BlockKind::Plain;
        if (withNo)
            kind = first ? sqlsplit::BlockKind::ReturnsNo : sqlsplit::BlockKind::CarriesNo;
        const QString text = sqlsplit::fbBlock(st, i, count, kind);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok;
        if (kind == sqlsplit::BlockKind::CarriesNo) {
            ok = q.prepare(text);
            if (ok) {
                q.addBindValue(no);
                ok = q.exec();
            }
        } else {
            ok = q.exec(text);
        }
        if (!ok) {
            error = sqlErrorText(q.lastError());
            if (tooManyContexts(error) && count > 1) {
                size = qMax(1, count / 2);
                continue;
            }
            return false;
        }
        if (withNo) {
            // A selectable block runs its body while the row is fetched: its errors come here.
            if (q.next()) {
                no = sqlFieldText(q.value(0)).trimmed();
            } else if (q.lastError().isValid()) {
                error = sqlErrorText(q.lastError());
                return false;
            } else {
                no.clear();
            }
        }
        q.finish();
        i += count;
        first = false;
    }
    return true;
}

}  // namespace

bool TMVars::ExecSqlTran(const QString& batch)
{
    if (batch.isEmpty())
        return true;
    if (refusedLong(batch))
        return false;
    QSqlDatabase db = Connection();
    const bool fb = Setup.isFirebird();
    const SaveRun r = runSave(db, fb, [&](DbTransaction&, QString& err) {
        bool ok;
        if (fb && sqlsplit::hasTerminator(batch)) {
            QString unused;
            ok = runFbBatch(db, batch, false, unused, err);
        } else {
            QSqlQuery q(db);
            ok = q.exec(fb ? batch : sqlsplit::mssqlBatch(batch)) && (fb || drainResults(q, err));
            if (!ok && err.isEmpty())
                err = sqlErrorText(q.lastError());
            q.finish();
        }
        return ok ? SaveStep::Done : SaveStep::Failed;
    });
    if (r.ok)
        return true;
    QString hint = fb ? QStringLiteral("执行失败，请检查是否录入了非法字符？分号和单引号是非法字符")
                      : QStringLiteral("执行失败，请检查是否录入了非法字符？单引号是非法字符");
    if (r.conflict)
        hint = kConflictText.arg(r.attempts);
    LogSqlError(batch, QStringLiteral(" ") + r.err + kCrLf + hint);
    return false;
}

bool TMVars::ExecSqlGetNo(const QString& batch)
{
    if (batch.isEmpty())
        return true;
    if (refusedLong(batch)) {
        CodeResult.crNewNo.clear();
        return false;
    }
    QSqlDatabase db = Connection();
    const bool fb = Setup.isFirebird();
    const SaveRun r = runSave(db, fb, [&](DbTransaction& tx, QString& err) {
        bool ok = false;
        bool expectNo = false;
        if (fb) {
            CodeResult.crNewNo.clear();
            expectNo = sqlsplit::findWords(batch, QStringLiteral("into RltNo")) >= 0;
            QString no;
            ok = runFbBatch(db, batch, true, no, err);
            if (ok)
                CodeResult.crNewNo = no;
        } else {
            // The batch's own statements, not a value that happens to hold their words.
            using sqlsplit::containsCode;
            const bool newNo = containsCode(batch, QStringLiteral(" select @NewNo "))
                               || containsCode(batch, QStringLiteral(" P_gRecHis "));
            const bool mateId = !newNo && containsCode(batch, QStringLiteral(" select @MateID "));
            expectNo = containsCode(batch, QStringLiteral(" select @NewNo "));
            if (newNo)
                CodeResult.crNewNo.clear();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            ok = q.exec(sqlsplit::mssqlBatch(batch));
            if (ok && (newNo || mateId) && q.next()) {
                // The batch's own select comes first; the number is taken as the server gives it.
                (newNo ? CodeResult.crNewNo : CodeResult.crNewMateID) = sqlFieldText(q.value(0));
            }
            if (ok)
                ok = drainResults(q, err);
            else
                err = sqlErrorText(q.lastError());
            q.finish();
        }
        if (ok && expectNo && CodeResult.crNewNo.trimmed().isEmpty()) {
            // Saved without a number is not saved: nothing of the batch stays.
            tx.rollback();
            CodeResult.crNewNo.clear();
            const QString path = SqlLogPath();
            QDir().mkpath(QFileInfo(path).absolutePath());
            WriteTextFile(RedactSecrets(QStringLiteral("执行失败！返回单据号为空：") + batch), path);
            ShowWarning(QStringLiteral("执行失败！返回单据号为空"));
            return SaveStep::Refused;
        }
        if (!ok)
            CodeResult.crNewNo.clear();
        return ok ? SaveStep::Done : SaveStep::Failed;
    });
    if (r.ok)
        return true;
    if (r.refused)
        return false;
    CodeResult.crNewNo.clear();
    QString hint = QStringLiteral(";执行失败，请检查输入的数据格式是否正确？");
    if (r.conflict)
        hint = kConflictText.arg(r.attempts);
    LogSqlError(batch, QStringLiteral("  ") + r.err + kCrLf + hint);
    return false;
}

bool TMVars::ExecProc(const QString& sql)
{
    if (sql.isEmpty())
        return false;
    if (refusedLong(sql)) {
        CodeResult.crNewNo.clear();
        return false;
    }
    QSqlDatabase db = Connection();
    const bool fb = Setup.isFirebird();
    DbTransaction tx(db);
    QString err = tx.errorText();
    if (tx.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.exec(sql);
        if (ok && !fb) {
            CodeResult.crNewNo = q.next() ? sqlFieldText(q.value(0)) : QString();
            ok = drainResults(q, err);
        } else if (!ok) {
            err = sqlErrorText(q.lastError());
        }
        q.finish();
        if (ok) {
            if (tx.commit())
                return true;
            err = tx.errorText();
        }
    }
    tx.rollback();
    CodeResult.crNewNo.clear();
    LogSqlError(sql, QStringLiteral("  ") + err + kCrLf + QStringLiteral(";过程执行失败，请检查录入格式"));
    return false;
}

bool TMVars::ExecScript(const QString& script)
{
    if (script.isEmpty() || !Setup.isFirebird())
        return true;
    // Each statement commits on its own (as a DDL script expects), unless a save scope is open.
    QSqlDatabase db = Connection();
    for (const QString& stmt : sqlsplit::splitScript(script)) {
        DbTransaction tx(db);
        QString err = tx.errorText();
        if (tx.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(stmt)) {
                q.finish();
                if (tx.commit())
                    continue;
                err = tx.errorText();
            } else {
                err = sqlErrorText(q.lastError());
            }
        }
        tx.rollback();
        LogSqlError(stmt, QStringLiteral("  ") + err);
        return false;
    }
    return true;
}

QString TMVars::GetServerDate()
{
    QString value;
    if (Setup.isFirebird())
        GetSqlValue(QStringLiteral(" select CURRENT_DATE from RDB$DATABASE "), value);
    else
        GetSqlValue(QStringLiteral(" select convert(char(10),GETDATE(),21) "), value);
    return value;
}
