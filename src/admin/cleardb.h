#pragma once
// Data clearing: the clearing commands of " 清库 " as one table over editions, each run as one
// transaction, and the two clean-ups of old, fully paid documents of " 数据清理 ".

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace admin {

// One button of " 清库 ".
struct ClearCommand {
    QString button;    // the button's objectName
    QString caption;
    QString question;  // asked first (AskWarning)
    // Empties the business tables (ClearBusinessSql) in the same transaction, before the batch.
    bool businessFirst = false;
    QString batch;     // the clearing statements in their order
    QString okText = QStringLiteral("清除成功");
    QString failText = QStringLiteral("清除失败");
};

// The commands the edition offers (edition '1'..'8', hideCharge: the parameter HideCharge is "Y"),
// in button order.
QList<ClearCommand> ClearCommands(char edition, bool hideCharge);
// The clearing statement of each table, in the back-end's words.
QString ClearTablesSql(const QStringList& tables);
// Runs the command's batch (and the business tables first) as one transaction.
bool RunClearCommand(const ClearCommand& command);

// The range of a clean-up.
struct CleanRange {
    QString unit;
    QDate from;
    QDate to;
    bool needAudit = false;  // only audited documents go
};

// "清理出库表": the fully paid stock-out documents of the range are deleted; with keepPoints each
// customer's points of those documents first become one "LS-JF-" summary row (document type 7).
// One transaction, the numbers taken under the stock-out numbering lock. pointRows: how many
// summary rows were written.
bool CleanOutDocuments(const CleanRange& range, bool keepPoints, const QDate& businessDate, int* pointRows = nullptr);
// "清理入库表": the fully paid stock-in documents of the range none of whose lines holds stock.
bool CleanInDocuments(const CleanRange& range);

} // namespace admin
