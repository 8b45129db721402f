#pragma once
// The stock-flow summaries of the report centre: "进销存一览表" (stock-in, stock-out and stock per
// goods item of a period, printed in QuickRepJXC), "采购销售一览表" (supplier receipts against sales
// and stock, in TReceiptStat_F) and "入库日期预警" (stock-in lines older than some months that still
// hold stock, in the stock viewer of the inventory library). Each fills its work table with grouped
// statements (one row per goods item, or per old line) in one transaction; nothing is summed goods
// item by goods item.

#include <QDate>
#include <QList>

#include "core/savebatch.h"
#include "reports/rptrun.h"

namespace reports {

// The goods list's condition over "b" (aMaterial): big, middle and small class as typed, and for
// "进销存一览表" the goods box.
SqlPiece StockFlowClassFilter(const RptSnapshot& s);
SqlPiece StockFlowGoodsFilter(const RptSnapshot& s);
// " 中类：" + middle class + " 小类：" + small class, for the classes the filter holds.
QString StockFlowClassCaption(const RptSnapshot& s);

// "进销存一览表": rStatTmp emptied and filled, one row per goods item: Amt_1/Amt_2 stock-in quantity
// and amount of the period, Amt_5/Amt_6 sold quantity and sales amount, Amt_3/Amt_4 the stock at
// the end (the current stock when the end date is today or later, else the stock at the end date
// from the movements up to and including it), Amt_7 the opening stock Amt_3 − (Amt_1 − Amt_5).
SaveBatch StockFlowBatch(const RptRun& run, const QDate& today);
// The rows QuickRepJXC prints: goods items with movement or stock.
SqlPiece StockFlowQuery();

// "采购销售一览表": rStatTmp with Amt_1/Amt_2 received on supplier receipts in the period, Amt_3/Amt_4
// the current stock, Amt_5/Amt_6 sold in the period.
SaveBatch ReceiptStatBatch(const RptRun& run);

// "入库日期预警": the cut-off day (business date − months; negative months count forward) and
// rInDateWarn filled with the stock-in lines received before it that still hold stock.
QDate InDateWarnCutoff(const QDate& businessDate, int months);
SaveBatch InDateWarnBatch(const RptRun& run, const QDate& cutoff);

} // namespace reports
