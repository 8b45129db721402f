#pragma once
// The statistics layout form TRptStat_F: the stock warning table (QuickRepOwe) and the expiry
// warning table (QuickRepPeriodWarn), A4 landscape, the sales summary by goods item
// (QuickRepSellMemo) and the sales performance by day (QuickRepSellEarn), A4 portrait. The warnings'
// fillers (stockwarnings.h) and the report centre read the rows, set the heading labels and preview.

#include <QString>

#include "printing/builders/statlayout.h"

namespace printing {

TStatLayoutSpec QuickRepOweSpec();                // "库存预警表"
TStatLayoutSpec QuickRepPeriodWarnSpec();         // "有效期预警表"
TStatLayoutSpec QuickRepSellMemoSpec();           // "销售情况汇总表", right D8
TStatLayoutSpec QuickRepSellEarnSpec();           // "销售业绩表", right DM

TReportDef QuickRepOweLayout();
TReportDef QuickRepPeriodWarnLayout();
const TStatLabels& QuickRepOweLabels();
const TStatLabels& QuickRepPeriodWarnLabels();

} // namespace printing
