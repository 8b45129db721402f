#pragma once
// Named SQL statements of the business files, one text per back-end, kept in the resource files
// core/statements/{fb,ms}/<area>.sql (as the schema text is). Business code names a statement
// and never tests the back-end; this is the one place that picks the dialect.
//
// File shape: a line "-- name: <Name>" starts a statement; its text is the lines that follow, as
// they are, up to the next name line (trailing blank lines dropped). "-- name: <Name> [one dialect]"
// marks a statement the other back-end has no use for. A text may hold %1, %2 ... for the pieces
// the caller fills with QString::arg (names of columns, quoted values).

#include <QHash>
#include <QString>
#include <QStringList>

namespace core {

// The active back-end's text of the named statement. A name that the active dialect lacks is a
// programming error: it is logged, reported as a missing name (a test fails) and the empty text
// returned fails at prepare.
QString Statement(const QString& name);
// The text of one back-end, whatever the active one.
QString Statement(const QString& name, bool firebird);
// The text with %1, %2 ... replaced by args in one pass (a piece never has its own %n replaced).
QString Statement(const QString& name, const QStringList& args);
QString Statement(const QString& name, const QStringList& args, bool firebird);
QString FillStatement(const QString& text, const QStringList& args);

bool ActiveIsFirebird();
// Values bound as their column's type (Firebird) or as the text typed (SQL Server).
bool TypedBinds();
// What a blank unit name is looked up as: "0" on Firebird, the blank itself on SQL Server (empty).
QString BlankNameKey();

// Where the back-ends differ in more than text (a procedure that numbers against an insert after a
// numbering batch), the business file writes both shapes and takes the active one from here.
template <class T>
T ForDialect(T firebird, T sqlServer)
{
    return ActiveIsFirebird() ? firebird : sqlServer;
}

// The installed engine (Setup), for what is no SQL text: backup, repair, exchange files.
bool EngineIsFirebird();
template <class T>
T ForEngine(T firebird, T sqlServer)
{
    return EngineIsFirebird() ? firebird : sqlServer;
}

struct StatementSet {
    QHash<QString, QString> texts;  // name -> text
    QStringList oneDialect;         // names marked as used by one back-end only
    QStringList errors;             // names given twice, names without text
};
// Every statement of one back-end, read once.
const StatementSet& Statements(bool firebird);
// Parses one file's text into `set` (exposed for the statement test).
void ParseStatements(const QString& text, const QString& file, StatementSet& set);

}  // namespace core
