#include "core/tmvars.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/saveexec.h"
#include "core/saverun.h"
#include "core/savescope.h"
#include "core/setup.h"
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
    const QSqlDatabase db = TMVarsSql::Connection();
    if (write && DbTransaction::active(db))
        DbTransaction(db).rollback();
    clearWaitCursors();
    TMVarsMsg::ShowWarning(why);
    return true;
}

}  // namespace

QString TMVarsSql::SqlLogPath()
{
    QString base = Setup.AppPath;
    if (base.isEmpty())
        base = QFileInfo(TMVarsFiles::ProgramPath()).absolutePath() + QLatin1Char('/');
    return base + QStringLiteral("Data/sql.txt");
}

QString TMVarsSql::RedactSecrets(const QString& text)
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
    for (const QString& secret : {Setup.DBPwd, TMVars::FbPassword(), TMVars::SqlFallbackPassword()}) {
        if (!secret.isEmpty())
            out.replace(quoteSqlLiteral(secret, true), QStringLiteral("'***'"));
    }
    return out;
}

void TMVarsSql::LogSqlError(const QString& statement, const QString& message)
{
    const QString line = statement + message;
    if (line.isEmpty())
        return;
    clearWaitCursors();
    if (message.contains(QStringLiteral("超时")))
        TMVarsMsg::ShowError(QStringLiteral("操作超时！数据量大或计算机速度慢"));
    else
        TMVarsMsg::ShowError(QStringLiteral("1:") + RedactSecrets(message));
    // A log that cannot be written is not worth a second box: the failure has been shown.
    const QString path = SqlLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    TMVarsFiles::WriteTextFile(RedactSecrets(line), path);
}

bool TMVarsSql::OpenSql(QSqlQuery& query, const QString& sql) { return OpenSql(query, sql, {}); }

bool TMVarsSql::OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& values)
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

void TMVarsSql::ReportReadError(const QString& sql, const QSqlQuery& query)
{
    const QString err = sqlErrorText(query.lastError());
    if (err == QLatin1String("Invalid variant operation"))
        return;
    LogSqlError(sql, QStringLiteral(": ") + err);
}

namespace {

// Runs a read to its first row: false (after the failure was shown) when the statement failed,
// also while fetching (a selectable procedure runs its body then). The query is finished.
bool readFirstRow(const QString& sql, const QVariantList& values, QStringList& row, int columns)
{
    row.clear();
    if (refusedLong(sql, false))
        return false;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!execQuery(q, sql, values)) {
        TMVarsSql::ReportReadError(sql, q);
        return false;
    }
    if (q.next()) {
        const int n = columns > 0 ? qMin(columns, q.record().count()) : q.record().count();
        for (int i = 0; i < n; ++i)
            row << sqlFieldText(q.value(i)).trimmed();
    } else if (q.lastError().isValid()) {
        TMVarsSql::ReportReadError(sql, q);
        return false;
    }
    q.finish();
    return true;
}

}  // namespace

bool TMVarsSql::GetSqlValue(const QString& sql, QString& value) { return GetSqlValue(sql, {}, value); }

QString TMVarsSql::SqlText(const QString& sql, const QVariantList& values)
{
    QString value;
    GetSqlValue(sql, values, value);
    return value.trimmed();
}

bool TMVarsSql::GetSqlValue(const QString& sql, const QVariantList& values, QString& value)
{
    if (sql.isEmpty())
        return true;
    QStringList row;
    const bool ok = readFirstRow(sql, values, row, 1);
    value = row.value(0);
    return ok;
}

bool TMVarsSql::GetSqlValues(const QString& sql)
{
    RowValues.clear();
    if (sql.isEmpty())
        return true;
    return readFirstRow(sql, {}, RowValues, 0);
}

namespace {

// One statement in the transaction open on the connection: a save's own on Firebird, else Qt's.
bool runAlone(QSqlDatabase& db, const QString& sql, const QVariantList& values, QString& err)
{
    if (DbTransaction::native(db)) {
        QString unused;
        return SaveStatements(db).run(sql, values, false, unused, err);
    }
    QSqlQuery q(db);
    const bool ok = execQuery(q, sql, values) && (Setup.isFirebird() || drainResults(q, err));
    if (!ok && err.isEmpty())
        err = sqlErrorText(q.lastError());
    q.finish();
    return ok;
}

}  // namespace

bool TMVarsSql::ExecSql(const QString& sql) { return ExecSql(sql, {}); }

bool TMVarsSql::ExecSql(const QString& sql, const QVariantList& values)
{
    if (sql.isEmpty())
        return true;
    if (refusedLong(sql))
        return false;
    QSqlDatabase db = Connection();
    DbTransaction tx(db);
    QString err = tx.errorText();
    if (tx.isOpen() && runAlone(db, sql, values, err)) {
        if (tx.commit())
            return true;
        err = tx.errorText();
    }
    tx.rollback();
    if (!SaveScope::keepFailure(sql, err, QString()))
        LogSqlError(sql, QStringLiteral("  ") + err);
    return false;
}

namespace {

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
            SaveStatements run(db);
            for (const sqlsplit::DirectStatement& d : *direct) {
                QVariantList values;
                for (const sqlsplit::DirectArg& a : d.args)
                    values << (a.isNo ? SaveBatch::number() : QVariant(a.text));
                if (!run.run(d.sql, values, d.returnsNo, no, error))
                    return false;
            }
            return true;
        }
    }
    SaveStatements run(db);
    int size = kBlockStatements;
    int i = 0;
    bool first = true;
    while (i < st.size()) {
        const int count = qMin(size, int(st.size()) - i);
        sqlsplit::BlockKind kind = sqlsplit::BlockKind::Plain;
        if (withNo)
            kind = first ? sqlsplit::BlockKind::ReturnsNo : sqlsplit::BlockKind::CarriesNo;
        const QString text = sqlsplit::fbBlock(st, i, count, kind);
        QVariantList carried;
        if (kind == sqlsplit::BlockKind::CarriesNo)
            carried << SaveBatch::number();
        if (!withNo)
            no.clear();
        if (!run.run(text, carried, withNo, no, error)) {
            if (tooManyContexts(error) && count > 1) {
                size = qMax(1, count / 2);
                continue;
            }
            return false;
        }
        i += count;
        first = false;
    }
    return true;
}

}  // namespace

namespace {

// Runs a SQL Server batch in the caller's transaction. The batch's own select of a new number
// (@NewNo, or @MateID for goods) comes first among its results; the number is taken as the server
// gives it.
bool runMsBatch(QSqlDatabase& db, const QString& batch, bool readsNo, bool readsMateId, QString& no,
                QString& err)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.exec(sqlsplit::mssqlBatch(batch));
    if (ok && (readsNo || readsMateId) && q.next())
        (readsNo ? no : CodeResult.crNewMateID) = sqlFieldText(q.value(0));
    if (ok)
        ok = drainResults(q, err);
    else
        err = sqlErrorText(q.lastError());
    q.finish();
    return ok;
}

// A save that returned no number is not saved: nothing of it stays, and the log keeps its text.
SaveStep refuseWithoutNumber(DbTransaction& tx, const QString& batch)
{
    tx.rollback();
    const QString path = TMVars::SqlLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    TMVarsFiles::WriteTextFile(TMVarsSql::RedactSecrets(QStringLiteral("执行失败！返回单据号为空：") + batch), path);
    TMVarsMsg::ShowWarning(QStringLiteral("执行失败！返回单据号为空"));
    return SaveStep::Refused;
}

// A failed save: kept for the report of the save scope it ran in, or shown and logged now.
void reportSaveFailure(const QString& statement, const SaveRun& r, const QString& separator, const QString& hint)
{
    if (r.refused || SaveScope::keepFailure(statement, r.err, hint))
        return;
    TMVarsSql::LogSqlError(statement, separator + r.err + kCrLf + (r.conflict ? saveConflictText(r.attempts) : hint));
}

}  // namespace

bool TMVarsSql::ExecSaveBatch(const SaveBatch& batch, QString* newNo)
{
    if (newNo)
        newNo->clear();
    if (batch.isEmpty())
        return true;
    const bool fb = Setup.isFirebird();
    if (!batch.error().isEmpty()) {
        LogSqlError(batch.text(fb), QStringLiteral("  ") + batch.error());
        return false;
    }
    // Firebird runs the statements with their values bound: the text is written only for a
    // refusal or a failure (a long document's text takes longer to write than to run).
    const QString msText = fb ? QString() : batch.text(false);
    const auto text = [&] { return fb ? batch.text(true) : msText; };
    if (fb ? SQLLang.firebird && batch.hasLiteralLongerThan(FbMaxLiteralChars) && refusedLong(text())
           : refusedLong(msText))
        return false;
    QSqlDatabase db = Connection();
    QString no;
    const SaveRun r = runSave(db, fb, [&](DbTransaction& tx, QString& err) {
        const bool ok = fb ? runFbSaveBatch(db, batch, no, err)
                           : runMsBatch(db, msText, batch.hasNumber(), false, no, err);
        if (!ok)
            return SaveStep::Failed;
        if (batch.hasNumber() && no.trimmed().isEmpty())
            return refuseWithoutNumber(tx, text());
        return SaveStep::Done;
    });
    if (r.ok) {
        if (batch.hasNumber())
            SaveScope::noteNumber(no);
        if (newNo)
            *newNo = no;
        return true;
    }
    reportSaveFailure(text(), r, QStringLiteral("  "),
                      QStringLiteral(";执行失败，请检查输入的数据格式是否正确？"));
    return false;
}

bool TMVarsSql::ExecSqlTran(const QString& batch)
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
            ok = runAlone(db, fb ? batch : sqlsplit::mssqlBatch(batch), {}, err);
        }
        return ok ? SaveStep::Done : SaveStep::Failed;
    });
    if (r.ok)
        return true;
    reportSaveFailure(batch, r, QStringLiteral(" "),
                      fb ? QStringLiteral("执行失败，请检查是否录入了非法字符？分号和单引号是非法字符")
                         : QStringLiteral("执行失败，请检查是否录入了非法字符？单引号是非法字符"));
    return false;
}

bool TMVarsSql::ExecSqlGetNo(const QString& batch)
{
    if (batch.isEmpty())
        return true;
    if (refusedLong(batch)) {
        CodeResult.crNewNo.clear();
        return false;
    }
    QSqlDatabase db = Connection();
    const bool fb = Setup.isFirebird();
    bool expectNo = false;
    const SaveRun r = runSave(db, fb, [&](DbTransaction& tx, QString& err) {
        bool ok = false;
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
            ok = runMsBatch(db, batch, newNo, mateId, CodeResult.crNewNo, err);
        }
        if (ok && expectNo && CodeResult.crNewNo.trimmed().isEmpty()) {
            CodeResult.crNewNo.clear();
            return refuseWithoutNumber(tx, batch);
        }
        if (!ok)
            CodeResult.crNewNo.clear();
        return ok ? SaveStep::Done : SaveStep::Failed;
    });
    if (r.ok) {
        if (expectNo)
            SaveScope::noteNumber(CodeResult.crNewNo);
        return true;
    }
    CodeResult.crNewNo.clear();
    reportSaveFailure(batch, r, QStringLiteral("  "), QStringLiteral(";执行失败，请检查输入的数据格式是否正确？"));
    return false;
}

bool TMVarsSql::ExecProc(const QString& sql)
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
        bool ok;
        if (fb) {
            ok = runAlone(db, sql, {}, err);
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            ok = q.exec(sql);
            if (ok) {
                CodeResult.crNewNo = q.next() ? sqlFieldText(q.value(0)) : QString();
                ok = drainResults(q, err);
            } else {
                err = sqlErrorText(q.lastError());
            }
            q.finish();
        }
        if (ok) {
            if (tx.commit())
                return true;
            err = tx.errorText();
        }
    }
    tx.rollback();
    CodeResult.crNewNo.clear();
    const QString hint = QStringLiteral(";过程执行失败，请检查录入格式");
    if (!SaveScope::keepFailure(sql, err, hint))
        LogSqlError(sql, QStringLiteral("  ") + err + kCrLf + hint);
    return false;
}

bool TMVarsSql::ExecScript(const QString& script)
{
    if (script.isEmpty() || !Setup.isFirebird())
        return true;
    // Each statement commits on its own (as a DDL script expects), unless a save scope is open.
    QSqlDatabase db = Connection();
    for (const QString& stmt : sqlsplit::splitScript(script)) {
        DbTransaction tx(db);
        QString err = tx.errorText();
        if (tx.isOpen() && runAlone(db, stmt, {}, err)) {
            if (tx.commit())
                continue;
            err = tx.errorText();
        }
        tx.rollback();
        if (!SaveScope::keepFailure(stmt, err, QString()))
            LogSqlError(stmt, QStringLiteral("  ") + err);
        return false;
    }
    return true;
}

QString TMVarsSql::GetServerDate()
{
    QString value;
    if (Setup.isFirebird())
        GetSqlValue(QStringLiteral(" select CURRENT_DATE from RDB$DATABASE "), value);
    else
        GetSqlValue(QStringLiteral(" select convert(char(10),GETDATE(),21) "), value);
    return value;
}
