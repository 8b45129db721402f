/*
 * Supplies the reads and the one save behind the money windows. A day's rows come back as plain
 * values, while the cash journal is handed out as a statement and a separate value list that the
 * caller opens itself. Those two must be built from the same filter, since the values fill the
 * placeholders by position. A manual adjustment is turned into a cash-flow entry that
 * sales::cashflow::Book writes.
 */
#include "finance/moneyreports.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/tmvars_sql.h"
#include "sales/cashflow.h"

namespace finance {

QList<QVariantList> MoneyDayRows(const QString& unit, const QDate& day, bool* ok)
{
    // The whole day, whatever time of day a row carries; a row with no offset mark is not offset.
    const QDateTime from(day, QTime(0, 0));
    const QDateTime to(day.addDays(1), QTime(0, 0));
    const QString sql = QStringLiteral(
        " select EarnType_Name,Client_Name,sReal_Amt,0 as pReal_Amt,HandleMan,GetRemark from V_aShouldGet "
        " where sGet_Date>=? and sGet_Date<? and sReal_Amt<>0 and coalesce(RidMark,'')<>'Y' and ComUnit_ID=? "
        " union all "
        " select PayType_Name,SupplierCom_Name,0,pReal_Amt,HandleMan,SupRemark from V_aSupplierPay "
        " where sPay_Date>=? and sPay_Date<? and pReal_Amt<>0 and ComUnit_ID=? ");
    QList<QVariantList> rows;
    QSqlQuery q(TMVarsSql::Connection());
    // Each half of the union takes its own from, to and unit, so the three values are bound twice
    // in the same order.
    const bool opened = TMVarsSql::OpenSql(q, sql, {from, to, unit, from, to, unit});
    if (ok)
        *ok = opened;
    // The list is empty both after a failed read and for a day without rows; only ok tells them
    // apart.
    if (!opened)
        return rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < 6; ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

QString CashJournalSql(const CashJournalFilter& filter)
{
    QString sql = QStringLiteral(" select * from aCashFlow where ComUnit_ID=? and Biz_Time>=? and Biz_Time<? ");
    if (!filter.operatorName.trimmed().isEmpty())
        sql += QStringLiteral(" and Input_Man=? ");
    return sql;
}

// The operator test must stay the same as in CashJournalSql: a name of blanks adds neither
// placeholder nor value.
QVariantList CashJournalValues(const CashJournalFilter& filter)
{
    QVariantList values{filter.unit, QDateTime(filter.start, QTime(0, 0)), QDateTime(filter.end.addDays(1), QTime(0, 0))};
    if (!filter.operatorName.trimmed().isEmpty())
        values << filter.operatorName.trimmed();
    return values;
}

QString CashAdjustmentQuestion(const CashAdjustment& a)
{
    return QStringLiteral("确实要 ") + (a.increase ? QStringLiteral("增加") : QStringLiteral("减少")) + QStringLiteral(" 金额(")
           + QString::number(a.amount, 'g', 15) + QStringLiteral(")吗？");
}

bool BookCashAdjustment(const CashAdjustment& a, int* listNo)
{
    sales::cashflow::Entry e;
    e.unit = a.unit;
    e.bizType = QStringLiteral("金额调整");
    e.time = a.time;
    // One side carries the amount and the other 0: a decrease of 50 books addAmt 0 and ridAmt 50.
    e.addAmt = a.increase ? a.amount : 0;
    e.ridAmt = a.increase ? 0 : a.amount;
    e.inputMan = a.inputMan;
    e.remark = a.remark;
    return sales::cashflow::Book(e, listNo);
}

} // namespace finance
