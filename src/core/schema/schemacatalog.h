#pragma once
// The table catalogue: every table the program knows, in both dialects, read from the table
// definition files compiled in under :/core/schema/. The upgrade driver asks it for the statements
// that create a table (always in its full present form: all columns, key, indexes) or that add the
// columns of one upgrade group to an older database.

#include <QString>
#include <QStringList>

namespace schema {

enum class Dialect { Firebird, MsSql };

struct ColumnDef {
    QString table;
    QString column;
    QString msType;    // SQL Server type with nullability, e.g. "varchar(15) NOT NULL"
    QString fbType;    // Firebird type with nullability
    QString guard;     // the upgrade group that adds the column when missing; empty = part of the table
                       // (as written: "ms:X fb:Y" when the dialects differ)
    QString msGuard;   // the guard of each dialect's upgrade; empty = part of the table there
    QString fbGuard;
    QString guardFor(Dialect d) const;
};

// True when the catalogue knows the table (names compare case-insensitively).
bool hasTable(const QString& table);

// Statements that create the table with its key and indexes, in order. Empty for an unknown table.
QStringList createTable(Dialect d, const QString& table);

// Seed rows of the table for the edition (lower-case edition code), in order; may be empty.
QStringList seedRows(Dialect d, const QString& table, const QString& edition);

// The primary key's name in the dialect (PK_<table> / PK_<table>_1); empty when it has none.
QString primaryKeyName(Dialect d, const QString& table);

// Columns of one table, in order.
QList<ColumnDef> columns(const QString& table);

// The columns that the upgrade group with this guard adds (the guard as the upgrade steps name it:
// "Pattern_Same", "Batch_No in aCheck", "table cCardType"; case and blanks do not matter), in
// either dialect's upgrade. Prefer the form with the dialect below.
QList<ColumnDef> columnsAddedBy(const QString& guard);

// The same for one dialect's upgrade: a group may add a column on one back-end only, or the two
// back-ends may add it under different guards (Tiny_Unit: "Mid_Unit" / "Tiny_Unit").
QList<ColumnDef> columnsAddedBy(Dialect d, const QString& guard);

// "ALTER TABLE ... ADD ..." for one column in the dialect.
QString addColumnSql(Dialect d, const ColumnDef& c);

// Tables that a new database holds before the upgrade runs: the base tables of the installed
// database and, on Firebird, the tables the installed Firebird database carried.
QStringList baseTables(Dialect d);

// The editions whose databases hold the table (lower-case codes: "keltrix" for the repair tables,
// the three medicine editions for the clinic and GSP tables); empty for a table of every edition
// and for an unknown table.
QStringList tableEditions(const QString& table);

// True when a database of the edition (lower-case code, case does not matter) holds the table;
// false for an unknown table. baseSchema leaves out the base tables of other editions.
bool tableInEdition(const QString& table, const QString& edition);

// Every statement that lays the base schema on an empty database, in order: base tables, their
// seed rows, and the base views and procedures the core calls before the procedure scripts run.
// Procedure statements ("CREATE PROCEDURE ...") are single statements holding semicolons: run each
// statement alone (TMVars::ExecSql), not through the batch executor.
QStringList baseSchema(Dialect d, const QString& edition);

// Every table the catalogue knows, in definition order.
QStringList allTables();

// The base views and procedures that baseSchema creates, in order.
QStringList baseObjectNames(Dialect d);

// Problems found in the definition files (empty when they are sound).
QStringList catalogErrors();

} // namespace schema
