#pragma once
// The SQL dialect of the active back-end: the words that differ between Firebird and SQL Server,
// and the one routine that turns a value into a SQL literal. Filled once by TDBVar::SetSQLLang.

#include <QString>

struct TSQLLang {
    QString StmtSep;         // after each statement of a batch
    QString EmptyDate;       // literal of a blank date
    QString ExecWord;        // before a stored-procedure call
    QString TopWord;         // row limit right after select
    QString CurDateWord;     // the server's current date
    QString ClearTableWord;  // empties a table (followed by its name)
    QString LParen;          // opens a procedure's argument list
    QString RParen;          // closes it
    QString DateTimeType;    // date-time column type
    QString TrimFunc;        // trim function for text columns in conditions

    bool firebird = true;

    // The words of one back-end; isFirebird false gives SQL Server.
    static TSQLLang forBackEnd(bool isFirebird);

    // A value as a SQL literal: quotes doubled, enclosed in single quotes. Every value pasted into
    // SQL text goes through here; it can never end the literal early, whatever it holds.
    QString Quote(const QString& value) const;
};

// The literal of a value in the given dialect (the same rule as TSQLLang::Quote).
QString quoteSqlLiteral(const QString& value, bool firebird);

// The longest text literal a Firebird statement takes on a UTF8 connection, in characters.
constexpr int FbMaxLiteralChars = 16383;

// Empty when every text literal of the statement fits the active back-end; otherwise the message
// that refuses it, for the caller's box. Checked before a statement is sent, so that a long value
// never comes back as an SQL error.
QString literalTooLong(const QString& sql);

extern TSQLLang SQLLang;
