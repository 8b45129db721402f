#pragma once
// The statistics layout form TRptStat3_F of the report centre, both A4 landscape: the sales detail
// ("销售明细表", right D4) and the customer purchase detail ("客户购物明细表", right D4; its store
// label emptied by the filler). Their patterns print as they stand ("0" included).

#include "printing/builders/statlayout.h"

namespace printing {

TStatLayoutSpec QuickRepSellMemoDateSpec();
TStatLayoutSpec QuickRepSellMemoRemarkSpec();

} // namespace printing
