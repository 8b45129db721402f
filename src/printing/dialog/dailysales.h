#pragma once
// The operators' daily sales report ("登录人员销售日报"): the sales-out lines of the current unit
// entered from the first day at the first hour to the last day before the last hour, per operator,
// day, hour, category and goods name, on the layout QuickRepSellerDay with its profit line.

#include <QDate>
#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

struct TDailySales {
    QDate FirstDay;
    QDate LastDay;
    int FirstHour = 12;  // 0 to 24
    int LastHour = 12;   // 1 to 24
    bool NotFW = true;      // leave out service items ("FW" goods numbers)
    bool OmitZero = false;  // leave out lines whose summed quantity is 0
};

// The statement: the current unit's lines (unitId), days and hours bound; audited lines only when
// needAudit; the service items and zero lines left out as asked.
TBuilderSql DailySalesSql(const TDailySales& d, const QString& unitId, bool needAudit);

// "时间：" + first day + "  " + hour + " 时 至 " + last day + "  " + hour + " 时".
QString DailySalesTimeText(const TDailySales& d);

// The preview road: a first day after the last one is refused with its message; then right DP;
// the lines read and previewed (modeless, A4), or "没有满足条件的记录！". Shown: the report was
// previewed (the dialog closes); otherwise it stays open.
enum class TDailyOutcome { Shown, BadDays, Refused, NoRows, Failed };
TDailyOutcome RunDailySalesReport(const TDailySales& d);

} // namespace printing
