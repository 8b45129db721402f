#include "core/tmvars.h"

#include <QSqlQuery>

// Placeholder executors until the SQL services land.
bool TMVars::OpenSql(QSqlQuery&, const QString&) { return false; }
void TMVars::GetSqlValue(const QString&, QString&) {}
void TMVars::GetSqlValues(const QString&) { RowValues.clear(); }
bool TMVars::ExecSql(const QString&) { return false; }
bool TMVars::ExecSqlTran(const QString&) { return false; }
bool TMVars::ExecScript(const QString&) { return false; }
bool TMVars::ExecProc(const QString&) { return false; }
bool TMVars::ExecSqlGetNo(const QString&) { return false; }
void TMVars::LogSqlError(const QString&, const QString&) {}
