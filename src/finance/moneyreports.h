#pragma once
// The till and the day's money: the rows of one day of the daily money report (income not
// offset, expense), the cash journal read and the manual adjustment of the cash held. Reads and
// the save take plain values; the windows only translate.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace finance {

// One day's income rows (not marked "Y") and expense rows of the unit, amounts not 0, as
// (type, partner, income, expense, handler, remark). ok: false when the read failed (shown).
QList<QVariantList> MoneyDayRows(const QString& unit, const QDate& day, bool* ok = nullptr);

// The cash journal of a unit from the start day to the whole end day, of one operator when
// given: the statement and its bound values.
struct CashJournalFilter {
    QString unit;
    QDate start;
    QDate end;
    QString operatorName;  // blank: every operator
};
QString CashJournalSql(const CashJournalFilter& filter);
QVariantList CashJournalValues(const CashJournalFilter& filter);

// A manual increase or decrease of the cash held ("金额调整").
struct CashAdjustment {
    QString unit;
    double amount = 0;
    bool increase = false;
    QString inputMan;
    QString remark;
    QDateTime time;
};
// "确实要 增加 金额(50)吗？"
QString CashAdjustmentQuestion(const CashAdjustment& adjustment);
// Books the row through the cash-flow writer: number and balance taken inside its transaction.
bool BookCashAdjustment(const CashAdjustment& adjustment, int* listNo = nullptr);

} // namespace finance
