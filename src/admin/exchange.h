#pragma once
// Exchange files (SQL text that company units send each other), the code import and export, the
// data clearing, and the conversion scripts between editions. An import runs in one transaction:
// it lands whole or not at all.

#include <QChar>
#include <QString>
#include <QStringList>

namespace admin {

// TDBVar.ImportExchangeFile: shows "数据导入成功！" or "数据导入失败！".
void ImportExchangeFile(bool checkUnit, const QString& ext, const QString& file);
// How an exchange text is cut into the pieces that run one after another.
QStringList CutExchangeText(const QString& text, bool firebird);
bool ImportCodes();
void ExportCodes();
void ExportSysTables();
bool ClearCodes();
bool ClearBusinessTables(QChar kind);
// The clearing batch of ClearBusinessTables.
QString ClearBusinessSql(QChar kind);
void OpenClearDB(const QString& caption, QChar mode);
bool ClearClientScore(const QString& client);
// Appends a table's rows to a conversion script.
void DumpTableSql(const QString& table, const QString& file);
// Runs a conversion script, one statement a line; false (nothing kept) when a line failed.
bool RunScriptFile(const QString& file);

}  // namespace admin
