#pragma once
// The repairmen's commission ledger ("维修提成台帐") as plain data: one grouped read of the unit's
// settlement lines of a period that bear commission (a percentage other than 0 and a repairman),
// the rows and total row the ledger grid shows, and the export's names. The window only copies
// these into its string grid.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace repair {

// The repairman box's word for "every repairman".
inline const QString kFixManChoose = QStringLiteral("请选择...");

struct FixPrizeQuery {
    QString unit;
    QDate start;
    QDate end;
    QString repairman;  // empty: every repairman; else exactly this name
};

struct FixPrizeRow {
    QString repairman;
    double amount = 0;  // quantity × unit price
    double prize = 0;   // the commission, each line rounded to cents
};

struct FixPrizeLedger {
    bool ok = false;  // false: the statement failed (reported), no rows
    QList<FixPrizeRow> rows;
    double amountSum = 0;
    double prizeSum = 0;
};

// The repairman filter of the box's text: empty for a blank box or "请选择...".
QString FixPrizeRepairman(const QString& boxText);

// One grouped statement over the unit's bSettle rows of the period (both ends included), values
// bound; the rows in the order the grouping delivers them.
FixPrizeLedger ReadFixPrizeLedger(const FixPrizeQuery& q);

// The grid's data rows after a run, columns 0 to 3: the repairman rows (number, name, amount and
// commission as plain text) and the total row ("", "    合  计", both sums by FormatAmt).
QList<QStringList> FixPrizeGridRows(const FixPrizeLedger& ledger);
inline const QString kFixPrizeTotal = QStringLiteral("    合  计");

// The export's proposed file name and information line; the repairman is the box's text, or
// "所有人员" while it shows "请选择...".
struct FixPrizeExport {
    QString fileName;
    QString info;
    QString title = QStringLiteral("维修人收入提成台帐");
};
FixPrizeExport FixPrizeExportNames(const QString& boxText, const QDate& start, const QDate& end);

// The details' repairman for a grid row's name: empty on the total row (every repairman).
QString FixPrizeDetailName(const QString& rowName);

// The ledger's first period: the first day of the month 30 days before the business date, to it.
QDate FixPrizeDefaultStart(const QDate& businessDate);

} // namespace repair

#include <QVariantMap>

namespace repair {

// The first V_bSettleMemo row of the unit's settlement (every column), as the settlement window
// reopens it; empty when there is none or the read failed (reported).
QVariantMap ReadSettleMemoRow(const QString& unit, const QString& outBaseNo);

} // namespace repair
