#pragma once
// The SQL analyser's work apart from its window: how a typed statement runs, which result columns
// stay hidden, the result as text and as an HTML page, and its files in the data folder.

#include <QString>

class TDataGrid;

namespace admin::sqlfix {

// A statement that contains "select" and not "create" (any case) is opened as a result set.
bool OpensRows(const QString& statement);
// What runs for a statement that is not opened: on Firebird a single statement as typed, several
// (separated by ";") as one execute block; on SQL Server the text as typed.
QString ExecutedText(const QString& statement, bool firebird);
// Password columns are never shown: "Pwd" and every label that contains "password" (any case).
bool HiddenColumn(const QString& label);

// Runs a statement that is not opened, in one transaction. affected: the rows it changed.
// False with error set when the database refused it.
bool Execute(const QString& statement, int& affected, QString& error);

// The grid's shown columns and rows: tab-separated text with a heading line, or an HTML table.
QString GridText(const TDataGrid* grid);
QString GridHtml(const TDataGrid* grid, const QString& title);

// The work file and the print file, in the program's data folder.
QString WorkFile();
QString PrintFile();

} // namespace admin::sqlfix
