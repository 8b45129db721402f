#pragma once
// The statistics layout form TRptStat1_F of the report centre: the stock-in detail
// ("入库明细表", right D2, A4 landscape) and the customer purchase summary ("客户购物汇总表",
// right D7, A4 portrait). The report centre reads the rows and shows them (ShowStatLayout).

#include "printing/builders/statlayout.h"

namespace printing {

TStatLayoutSpec QuickRepAuditorMemoSpec();
TStatLayoutSpec QuickRepClientSellSpec();

} // namespace printing
