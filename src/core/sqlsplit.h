#pragma once
// Reading SQL text the way the server does: literals, quoted names and comments are skipped, so a
// ";" or a keyword inside a value never splits or changes a statement.

#include <QString>
#include <QStringList>

namespace sqlsplit {

// One statement of a batch, as written (its own ";" included when it had one).
struct Statement {
    QString text;
    bool terminated = false;
};

// Splits a Firebird batch (PSQL statements as in an EXECUTE BLOCK body) at the ";" that end its
// top-level statements. A ";" inside a literal, a comment or a begin ... end stays in its statement.
QList<Statement> splitBatch(const QString& batch);

// True when the batch holds at least one statement terminator outside literals and comments.
bool hasTerminator(const QString& batch);

// Splits a script as isql reads it: "SET TERM" changes the terminator and is dropped, isql's own
// commands (SET SQL DIALECT, SET NAMES, COMMIT ...) are dropped, and each CREATE PROCEDURE or
// TRIGGER comes out whole, also when the script keeps ";" as its terminator.
QStringList splitScript(const QString& script);

// True when the word (case-insensitive, whole word) occurs in the text outside literals and comments.
bool containsWord(const QString& text, const QString& word);

// The text with every string literal replaced by the given literal (for redacting logs).
QString replaceLiterals(const QString& text, const QString& replacement);

// How a part of a Firebird batch is wrapped into one EXECUTE BLOCK:
// Plain      "EXECUTE BLOCK AS begin ... SUSPEND; end"
// ReturnsNo  the first part of a save batch: returns RltNo
// CarriesNo  a later part: takes the RltNo of the part before as input RltIn and returns it on
enum class BlockKind { Plain, ReturnsNo, CarriesNo };
QString fbBlock(const QList<Statement>& statements, int from, int count, BlockKind kind);

// A SQL Server batch in one transaction of the caller: any failing statement aborts the batch.
QString mssqlBatch(const QString& batch);

}  // namespace sqlsplit
