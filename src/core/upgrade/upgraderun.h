#pragma once
// Running upgrade steps on the program's connection, and laying the base schema on a new database.

#include <QSqlDatabase>
#include <QString>

#include "core/upgrade/upgradeplan.h"

namespace upgrade {

// The program's structure version.
constexpr int DBStructVersion = 355;

// The context of this run: back-end of Setup.DBType, edition code, SysPara.EditionNo, business date.
Context currentContext();

// Runs one step's groups; on failure records where (lastFailure) and returns false.
bool runStep(const QString& step, const QList<Group>& groups);
// One statement of a step outside its groups.
bool runStatement(const QString& step, const QString& group, const QString& statement);

// Where the last upgrade failed; cleared when a chain starts.
const Failure& lastFailure();
void clearFailure();
void setFailure(const Failure& f);

// The driver (the data module's methods forward here, so tools and tests run it without one).
bool UpgradeSchema();
void UpgradeSchemaOnRequest();
bool CreateTablesMS();
bool UpgradeTablesMS();
bool CreateViewsMS();
bool UpgradeTablesFB();
bool CreateViewsFB();
// The stored structure version (0 when missing or not a number).
int StoredVersion();

// Lays the base schema (base tables, their seed rows, base views and procedures) on a database
// that has just been created. Each statement commits on its own: Firebird cannot use a table in
// the transaction that created it. False with the failing statement and the server's message.
bool CreateBaseSchema(QSqlDatabase db, Dialect d, const QString& edition, QString* error = nullptr);

} // namespace upgrade
