#pragma once
// Exchange files (SQL text that company units send each other), the code import and export, the
// data clearing, and the conversion scripts between editions. An import runs in one transaction:
// it lands whole or not at all.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace admin {

// TDBVar.ImportExchangeFile: shows "数据导入成功！" or "数据导入失败！". A file without its end
// mark (cut short, damaged, or written before files had one) is refused whole; nothing runs.
void ImportExchangeFile(bool checkUnit, const QString& ext, const QString& file);
// Closes a written exchange file with its end mark, the last line
// "/*END <bytes before it> <SHA-256 of those bytes, hex>*/". The exporter calls it after the last
// table; a file that does not exist (no table had rows) is left so. False when it cannot be written.
bool FinishExchangeFile(const QString& file);
// The end mark of a body of that size and SHA-256 (hex).
QByteArray ExchangeEndMark(qint64 bodySize, const QByteArray& sha256Hex);
// The refusal of a file holding a statement its kind does not write.
QString ExchangeFileRefusedMessage();
// The bytes of an exchange file before its end mark; false when the mark is missing or does not
// match what precedes it.
bool ExchangeFileBody(const QByteArray& bytes, QByteArray& body);
// The refusal of a file without its end mark.
QString ExchangeFileCutMessage();
// How an exchange text is cut into the pieces that run one after another.
QStringList CutExchangeText(const QString& text, bool firebird);
// The same pieces as views into the text, which must outlive them.
QList<QStringView> CutExchangeViews(const QString& text, bool firebird);
bool ImportCodes();
void ExportCodes();
void ExportSysTables();
bool ClearCodes();
bool ClearBusinessTables(QChar kind);
// The clearing batch of ClearBusinessTables.
QString ClearBusinessSql(QChar kind);
void OpenClearDB(const QString& caption, QChar mode);
bool ClearClientScore(const QString& client);
// Appends a table's rows to a conversion script, the file kept in one encoding (GBK while GBK
// holds every value, else UTF-8 after a byte-order mark); false when it could not be written.
bool DumpTableSql(const QString& table, const QString& file);
// Runs a conversion script, one statement a line; false (nothing kept) when a line failed.
bool RunScriptFile(const QString& file);

}  // namespace admin
