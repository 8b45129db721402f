#pragma once
// The SQL executors of TMVars (tmvars_sql.cpp), for files that need only these:
// TMVarsSql::GetSqlValue(...). They run on the program's one connection.

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class QSqlQuery;
class SaveBatch;

class TMVarsSql {
public:
    // The one connection of the program (name "main"; QIBASE, or QODBC on SQL Server).
    static QSqlDatabase Connection();

    static bool OpenSql(QSqlQuery& query, const QString& sql);
    // The first column of the first row into value (empty when there is no row), or the first
    // row into RowValues. False when the query failed: the failure has been shown and logged as
    // for OpenSql, and value / RowValues are empty. An empty result is a success; an empty
    // statement reads nothing and leaves value as it was.
    static bool GetSqlValue(const QString& sql, QString& value);
    static bool GetSqlValues(const QString& sql);
    static bool ExecSql(const QString& sql);
    static bool ExecSqlTran(const QString& batch);
    static bool ExecScript(const QString& script);
    static bool ExecProc(const QString& sql);
    static bool ExecSqlGetNo(const QString& batch);
    // Runs a document save as one transaction (see core/savebatch.h; inside a SaveScope it joins
    // the scope's). newNo: the number its number statement returned. False after the failure was
    // shown (or kept for the scope's report).
    static bool ExecSaveBatch(const SaveBatch& batch, QString* newNo = nullptr);
    static void LogSqlError(const QString& statement, const QString& message);
    // Shows and logs the failure of a read through LogSqlError.
    static void ReportReadError(const QString& sql, const QSqlQuery& query);
    // Statements run alone with bound values ("?" placeholders, in order).
    static bool ExecSql(const QString& sql, const QVariantList& values);
    static bool GetSqlValue(const QString& sql, const QVariantList& values, QString& value);
    // The first value trimmed; empty when there is no row or the read failed (shown as above).
    static QString SqlText(const QString& sql, const QVariantList& values);
    static bool OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& values);
    // The database server's date as "YYYY-MM-DD".
    static QString GetServerDate();
    // The SQL error log, holding the last failure: <program folder>/Data/sql.txt.
    static QString SqlLogPath();
    // A text for a log: password values in statements and connection strings replaced by "***".
    static QString RedactSecrets(const QString& text);
    // One value by key, trimmed (empty on any error); field and table names must be plain names,
    // the key is bound. Goods (Material_ID) that are not in use are not found.
    static bool LookupName(const QString& keyField, const QString& resultField, const QString& table,
                           const QString& keyValue, QString& result);

    // The row GetSqlValues read.
    static inline QStringList RowValues;
};
