#include "core/tmvars.h"

QSqlDatabase TMVars::Connection() const { return QSqlDatabase::database(QStringLiteral("main"), false); }
