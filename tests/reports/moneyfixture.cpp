/*
 * Writes the receipts and payments that the money reports are tested on. One table in
 * WriteMoneyRows holds both kinds, and the receipt flag sends each row to aShouldGet or
 * aSupplierPay. Dates are kept as text and pass through moneyTime, which accepts them with or
 * without a time of day.
 */
#include "moneyfixture.h"

#include <QDateTime>
#include <QVariant>

#include "core/tmvars_sql.h"

namespace moneyfixture {

namespace {

struct MoneyRow {
    bool receipt;
    const char* unit;
    const char* when;  // "yyyy-MM-dd" or "yyyy-MM-dd hh:mm"
    double amount;
    const char* mark;  // receipts: RidMark; nullptr stores NULL
};

// The length picks the format: ten characters are a plain day and become midnight, while
// "2024-05-31 15:30" has sixteen and keeps its time.
QDateTime moneyTime(const char* text)
{
    const QString t = QString::fromLatin1(text);
    return t.size() > 10 ? QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm"))
                         : QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

} // namespace

QString WriteMoneyRows()
{
    // Changing a row changes the expected sums. Without the receipts marked Y, unit 01 has 100 + 0
    // + 60 + 40 + 10 = 210 received and 30 + 20 + 25 + 0 = 75 paid in May 2024.
    const MoneyRow rows[] = {
        {true, "01", "2022-12-10", 500, "N"},  {false, "01", "2022-12-10", 200, nullptr},
        {true, "01", "2023-01-15", 100, "N"},  {false, "01", "2023-01-20", 40, nullptr},
        {false, "01", "2023-03-05", 70, nullptr}, {true, "01", "2023-03-06", 30, "Y"},
        {true, "01", "2023-12-31", 10, "N"},   {true, "01", "2024-01-01", 1000, "N"},
        {true, "01", "2024-04-30", 7, "N"},
        {true, "01", "2024-05-01", 100, "N"},  {true, "01", "2024-05-01", 50, "Y"},
        {true, "01", "2024-05-01", 0, "N"},    {false, "01", "2024-05-01", 30, nullptr},
        {false, "01", "2024-05-02", 20, nullptr}, {false, "01", "2024-05-02", 25, nullptr},
        {true, "01", "2024-05-03", 80, "Y"},
        {true, "01", "2024-05-04", 60, ""},    {false, "01", "2024-05-04", 0, nullptr},
        {true, "01", "2024-05-05", 40, nullptr},
        {true, "01", "2024-05-31 15:30", 10, "N"},
        {false, "01", "2024-06-01", 9, nullptr},
        {true, "02", "2023-01-15", 777, "N"},  {true, "02", "2024-05-01", 999, "N"},
        {false, "02", "2024-05-01", 888, nullptr},
    };
    // One counter serves both tables and units, so the numbers within a table have gaps: the first
    // payment gets ListNo 2.
    int no = 0;
    for (const MoneyRow& r : rows) {
        ++no;
        // Keeps a blank mark and a missing one apart: an empty QVariant is bound as NULL. Payments
        // have no mark column and leave it unused.
        const QVariant mark = r.mark ? QVariant(QString::fromLatin1(r.mark)) : QVariant();
        const bool ok =
            r.receipt ? TMVarsSql::ExecSql(QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Date, "
                                                          "sReal_Amt, sGet_Amt, RidMark) values (?, ?, ?, ?, ?, ?)"),
                                           {QString::fromLatin1(r.unit), no, moneyTime(r.when), r.amount, r.amount, mark})
                      : TMVarsSql::ExecSql(QStringLiteral("insert into aSupplierPay (ComUnit_ID, ListNo, sPay_Date, "
                                                          "pReal_Amt, sPay_Amt) values (?, ?, ?, ?, ?)"),
                                           {QString::fromLatin1(r.unit), no, moneyTime(r.when), r.amount, r.amount});
        if (!ok)
            return QStringLiteral("row %1 (%2) not written").arg(no).arg(QString::fromLatin1(r.when));
    }
    return {};
}

} // namespace moneyfixture
