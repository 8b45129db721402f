#pragma once
// The statistics layout form TRptStat2_F of the report centre: the customer purchase ranking
// ("客户购物排行榜", right D5, A4 landscape; retitled by the ranking order) and three stock lists on
// A4 portrait: the stock overview ("库存一览表", D3), the pre-sale value ("库存预售表", DL; "批发价"
// and Job_Price under JobPriceSale) and the stock cost ("库存成本一览表", D3).

#include "printing/builders/statlayout.h"

namespace printing {

TStatLayoutSpec QuickRepClientPlaceSpec();
TStatLayoutSpec QuickRepSaveMemoSpec();
TStatLayoutSpec QuickRepSaveSellSpec();
TStatLayoutSpec QuickRepSaveFSpec();

// The ranking without freight (ViewTraffic not "Y"): the freight column, its sum and its rules off
// the page, the cost's heading, cell and sum at 858, 903 and 868.
void HideClientPlaceFreight(TLayoutPrint& p);

} // namespace printing
