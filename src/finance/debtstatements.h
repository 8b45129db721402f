#pragma once
// What customers owe and what is owed to suppliers, apart from the windows that show it: the debt
// table's periods and its two work-table fillings (rStatTmp), and the receivables and payables
// statements (r_ShouldGet / r_SupplierPay), one computation for both sides. Each filling is one
// transaction: the work table emptied and refilled by ONE grouped statement (documents grouped
// first, the partners joined after), values bound. The work tables are private to the connection.
//
//   const auto periods = finance::DebtTablePeriods(end, finance::DebtPeriodSetting{});
//   finance::FillDebtDetail(unit, client, periods);         // then DebtDetailGridSql(hideZero)
//   finance::FillStatement(finance::Side::Receipt, {unit, code, date, true});

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "finance/settlement.h"

namespace finance {

// ---- The debt table's periods (pure)

// "1", start day, end day: each period runs from the start day of one month to the end day of the
// next; "2": calendar months.
struct DebtPeriodSetting {
    bool dayToDay = true;
    int startDay = 26;
    int endDay = 25;
};
// The lines of "dSupplyStat.emd": exactly three lines give the day-to-day mode with its days;
// any other count the calendar-month mode; no file (empty list) keeps the defaults.
DebtPeriodSetting DebtSettingFromLines(const QStringList& lines, bool fileExists);
QStringList DebtSettingLines(const DebtPeriodSetting& setting);

struct DebtPeriod {
    QDate start;
    QDate end;  // the whole day included
};
// The previous-but-one, previous and current period and the year so far, ending on `end`. A
// period day that its month lacks (30 in February) is the month's last day.
QList<DebtPeriod> DebtTablePeriods(const QDate& end, const DebtPeriodSetting& setting);
// "24.2.26至24.3.25"
QString DebtPeriodLabel(const DebtPeriod& period);

// ---- The debt table's fillings of rStatTmp (ComUnit_ID, Item_ID = the customer code)

// Amt_1..Amt_4 the sales and Amt_5..Amt_8 the debts (should − real) of the four periods, over the
// sales documents' header lines; every customer code on a line of the unit gets a row, a period
// without documents leaves its amounts empty. client: one customer, or empty for all.
bool FillDebtDetail(const QString& unit, const QString& client, const QList<DebtPeriod>& periods);
// Amt_1 receivable, Amt_2 received, Amt_3 owing from start to end. withOther: every customer of the
// unit, the documents plus the ledger rows tied to no document (opening balances, prepayments by
// their open part, other income) at any date; without: the customers on the unit's lines.
bool FillDebtSummary(const QString& unit, const QString& client, const QDate& start, const QDate& end, bool withOther);

// The grids' reads of rStatTmp with the customer's type, property, name and seller; customers
// without a record are not shown; hideZero: "欠款为0的不显示".
QString DebtDetailGridSql(bool hideZero);
QString DebtSummaryGridSql(bool hideZero);

// ---- The statements (Side::Receipt: 收款提示表 over r_ShouldGet; Side::Payment: 付款提示表 over
// r_SupplierPay)

struct StatementSide {
    Side side;
    QString workTable, workName, workShould, workReal, workOwed, workId;
    QString partnerTable, partnerId, partnerName;  // aClient / cSupplierCom
    // The name a document line carries (grouped with the code, blank ones left out); empty: the
    // name of the partner's record, documents without a partner code left out.
    QString docName;
    // The other ledger's rows tied to no document of this type count as owed by the partner of
    // the same name: money lent to a supplier (4) / borrowed from a customer (2).
    int crossType = 0;

    // Words and controls of the window.
    QString formName, right;
    QString partnerWord;        // "客户" / "供应商"
    QString partnerBox, nameBox, historyButton, historyCaption, dateBox, dateCaption;
    QString otherCaption;       // "包含其它收入" / "包含其它支出"
    QString nothingText;        // "没有需要收的款！" / "没有需要付款的供应商！"
    int partnerMaxLength = 12;
    int dateOffset = 20;        // days after the business date
    QString idCaption, nameCaption, shouldCaption, realCaption, owedCaption;
};
const StatementSide& StatementSideOf(Side side);

struct StatementRequest {
    QString unit;
    QString partner;  // empty: every partner
    QDate upTo;       // documents up to this day, whole day included
    bool withOther = false;
};
// Refills the side's work table; false when the write failed (shown, nothing kept of it).
bool FillStatement(Side side, const StatementRequest& request);
// The rows with a debt other than 0, by partner code.
QString StatementGridSql(Side side);
// Whether the code is a partner of the unit (a read failure counts as not found).
bool StatementPartnerExists(Side side, const QString& unit, const QString& code);

} // namespace finance
