/*
 * Reads repairmen's commission for a period and turns it into the texts that a grid and an export
 * take. ReadFixPrizeLedger runs one grouped select and adds up the totals while it reads;
 * FixPrizeGridRows then renders that result without touching the database. Small helpers translate
 * between the wording of the box or grid and the values used by the query and the file name. A
 * separate read fetches one settlement row as a map of field names to values.
 */
#include "repair/fixprize.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace repair {

QString FixPrizeRepairman(const QString& boxText)
{
    const QString name = boxText.trimmed();
    return name == kFixManChoose ? QString() : name;
}

FixPrizeLedger ReadFixPrizeLedger(const FixPrizeQuery& q)
{
    // The view's amount and commission of a line, summed straight from the table: the ledger
    // needs none of the view's joins.
    QString sql = QStringLiteral(
        "select Fix_Man, sum(Settle_Num*UnitPrice) as Settle_Amt,"
        " sum(round(Settle_Num*UnitPrice*Fix_Per/100, 2)) as Fix_Prize"
        " from bSettle where ComUnit_ID=? and Settle_Date between ? and ?"
        " and Fix_Per<>0 and Fix_Man<>''");
    // The values stand in the order of the question marks, so the optional repairman has to be
    // appended last, after its condition.
    QVariantList values{q.unit, q.start, q.end};
    if (!q.repairman.isEmpty()) {
        sql += QStringLiteral(" and Fix_Man=?");
        values << q.repairman;
    }
    sql += QStringLiteral(" group by Fix_Man");

    FixPrizeLedger ledger;
    QSqlQuery rows(TMVarsSql::Connection());
    rows.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(rows, sql, values))
        return ledger;
    // Set once the statement has opened, so a period without commission gives ok with no rows and
    // can be told from a failed read.
    ledger.ok = true;
    while (rows.next()) {
        FixPrizeRow r{rows.value(0).toString(), rows.value(1).toDouble(), rows.value(2).toDouble()};
        ledger.amountSum += r.amount;
        ledger.prizeSum += r.prize;
        ledger.rows.append(r);
    }
    return ledger;
}

QList<QStringList> FixPrizeGridRows(const FixPrizeLedger& ledger)
{
    // Up to fifteen significant digits without padding: 1234.5 stays "1234.5". The total row goes
    // through FormatAmt instead.
    const auto plain = [](double v) { return QString::number(v, 'g', 15); };
    QList<QStringList> out;
    for (const FixPrizeRow& r : ledger.rows)
        out.append({QString::number(out.size() + 1), r.repairman, plain(r.amount), plain(r.prize)});
    out.append({QString(), kFixPrizeTotal, TMVarsFormat::FormatAmt(ledger.amountSum),
                TMVarsFormat::FormatAmt(ledger.prizeSum)});
    return out;
}

FixPrizeExport FixPrizeExportNames(const QString& boxText, const QDate& start, const QDate& end)
{
    const QString who = boxText == kFixManChoose ? QStringLiteral("所有人员") : boxText;
    const QString fmt = TMVarsFormat::ShortDateFormat;
    FixPrizeExport e;
    e.fileName = QStringLiteral("维修人收入提成-") + who;
    e.info = QStringLiteral("维修人：") + who + QStringLiteral(" 统计日期：") + start.toString(fmt) + QStringLiteral("至")
             + end.toString(fmt);
    return e;
}

QString FixPrizeDetailName(const QString& rowName)
{
    // Matching the inner text of kFixPrizeTotal makes its leading spaces irrelevant.
    return rowName.contains(QStringLiteral("合  计")) ? QString() : rowName;
}

QDate FixPrizeDefaultStart(const QDate& businessDate)
{
    // For 2024-03-15, 30 days back is 2024-02-14, so the period starts on 2024-02-01; for
    // 2024-03-31 it is 2024-03-01.
    const QDate back = businessDate.addDays(-30);
    return QDate(back.year(), back.month(), 1);
}

} // namespace repair

namespace repair {

QVariantMap ReadSettleMemoRow(const QString& unit, const QString& outBaseNo)
{
    QVariantMap row;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, QStringLiteral(" select * from V_bSettleMemo where ComUnit_ID=? and OutBase_No=? "),
                            {unit, outBaseNo})
        || !q.next())
        return row;
    const QSqlRecord r = q.record();
    // Insert replaces an existing key, so if the view delivers a field name twice the later column
    // stays.
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), q.value(i));
    return row;
}

} // namespace repair
