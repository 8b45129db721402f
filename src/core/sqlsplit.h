#pragma once
// Reading SQL text the way the server does: literals, quoted names and comments are skipped, so a
// ";" or a keyword inside a value never splits or changes a statement.

#include <QString>
#include <QList>
#include <QStringList>
#include <optional>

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

// Where the words (blank-separated, as in "group by") first stand one after another outside
// literals and comments, at or after from, case-insensitive; -1 when they do not. topLevel: only
// outside parentheses as well, so that a clause of a subquery is not taken for the statement's.
qsizetype findWords(const QString& text, const QString& words, qsizetype from = 0, bool topLevel = false);

// True when the word (case-insensitive, whole word) occurs in the text outside literals and comments.
inline bool containsWord(const QString& text, const QString& word) { return findWords(text, word) >= 0; }

// The statement's own clause (findWords at the top level): where its "where", "group by",
// "order by" or the first "and" of its conditions stands.
inline qsizetype findClause(const QString& sql, const QString& words, qsizetype from = 0)
{
    return findWords(sql, words, from, true);
}

// Where the text (SQL as written, e.g. " and StorePos_ID='") first occurs starting outside
// literals and comments, at or after from; -1 when it does not.
qsizetype indexOfCode(const QString& sql, const QString& text, qsizetype from = 0,
                      Qt::CaseSensitivity cs = Qt::CaseSensitive);
inline bool containsCode(const QString& sql, const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return indexOfCode(sql, text, 0, cs) >= 0;
}

// The length of the longest string literal of the text, in characters of its value.
// Every position of `c` in the statement's code (not in literals or comments), in one pass.
QList<qsizetype> indexesOfCode(const QString& sql, QChar c);
qsizetype longestLiteral(const QString& text);

// The text with every string literal replaced by the given literal (for redacting logs).
QString replaceLiterals(const QString& text, const QString& replacement);

// How a part of a Firebird batch is wrapped into one EXECUTE BLOCK:
// Plain      "EXECUTE BLOCK AS begin ... SUSPEND; end"
// ReturnsNo  the first part of a save batch: returns RltNo
// CarriesNo  a later part: takes the RltNo of the part before as input RltIn and returns it on
enum class BlockKind { Plain, ReturnsNo, CarriesNo };
QString fbBlock(const QList<Statement>& statements, int from, int count, BlockKind kind);

// A statement of a Firebird save batch in the form it runs on its own, outside an EXECUTE BLOCK.
// Each "?" of sql takes one argument: the batch's number so far (RltNo) or a literal's value.
struct DirectArg {
    bool isNo = false;
    QString text;  // the literal's value (quotes removed, '' made one)
};
struct DirectStatement {
    QString sql;
    QList<DirectArg> args;
    bool returnsNo = false;  // "select ... into RltNo": its one value becomes the number
    bool call = false;       // a procedure call alone
};

// The direct form of one statement of a batch, or nothing when it needs a block: PSQL of its own
// (if, for, assignments ...), a variable other than RltNo, a select into anything else. withNo:
// the batch carries RltNo. The literal arguments of a procedure call, and the literal values of a
// one-row insert, become parameters, so that the statements of one shape share one prepared
// statement.
std::optional<DirectStatement> directStatement(const QString& statement, bool withNo);

// The direct forms of a whole batch, or nothing when a statement needs a block or running them
// one by one would not beat compiling them as blocks: it pays when the batch's procedure calls
// bring four literal arguments or more per statement. Measured on the embedded engine: a block
// spends some 5-10 µs compiling each literal argument of a procedure call (a 25-argument sales
// line about 100 µs), which calls prepared once save; a statement run alone costs some 10-25 µs
// more than inside a block, so plain inserts and calls of a few arguments are cheaper in blocks.
std::optional<QList<DirectStatement>> directBatch(const QList<Statement>& statements, bool withNo);

// A SQL Server batch in one transaction of the caller: any failing statement aborts the batch.
QString mssqlBatch(const QString& batch);

}  // namespace sqlsplit
