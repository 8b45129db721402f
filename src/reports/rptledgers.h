#pragma once
// The per-goods stock ledgers of the report centre, each shown in its stock viewer of the inventory
// library: "进销存明细台帐" (rJXCMemo: each day's stock-ins and stock-outs of a goods item with the
// stock after them), "库存余额明细表" (rKCMemo: the stock at the end of every day of the period),
// "库存历史表" (rKCHis: the stock before the period, at its end and now) and "月份库存表" (rKCMonth:
// the stock at a monthly cut-off for up to twelve months).
//
// The movements are read with a few grouped statements (by goods item and day, or by goods item and
// cut-off) and the balances summed here. The goods items (the rows of the movement ledger) are then
// walked one by one with the viewer's progress ("正在统计：" + goods word + "编号" + number), window
// messages processed after each, stopping after the current one once the report centre closes. The
// work table is written at the end in one transaction: a stop or a failure leaves it as it was.

#include <QDate>
#include <QList>
#include <functional>

#include "reports/rptrun.h"

namespace reports {

using LedgerProgress = std::function<void(const QString& text)>;

// Each fills its work table for the run; false when stopped or failed (the failure shown).
bool FillMovementLedger(const RptRun& run, const LedgerProgress& progress);
bool FillDailyBalances(const RptRun& run, const LedgerProgress& progress);
bool FillStockHistory(const RptRun& run, const LedgerProgress& progress);
bool FillMonthStock(const RptRun& run, const LedgerProgress& progress);

// The month table's cut-offs, newest first: the day before the cut-off day of the business date's
// month, then of each month before it (months: 1 .. 12). A cut-off day the month lacks (29 .. 31)
// is that month's last day.
QList<QDate> MonthCutoffs(const QDate& businessDate, int cutoffDay, int months);

// The four ledgers' rows of the dispatch table.
QList<ReportRow> LedgerReports();

} // namespace reports
