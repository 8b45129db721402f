#pragma once
// The statistics layout form TRptStat4_F of the report centre: the goods sales ranking
// ("销售排行榜", right D6, A4 portrait; the filler titles it by quantity or amount, the print job
// is the goods word + "销售排行榜").

#include "printing/builders/statlayout.h"

namespace printing {

TStatLayoutSpec QuickRepSellPlaceSpec();

} // namespace printing
