#pragma once
// The layout form TRptStatJXC_F of the report centre: the stock-flow overview QuickRepJXC
// ("进销存一览表", one row per goods item of the work table rStatTmp, 297 mm wide) and the
// consignment sales detail QuickRepAgentSaleMemo ("代销商品" + "销售明细表", A4 portrait). The report
// run reads the rows; the form prints them.

#include "printing/builders/statlists.h"

namespace printing {

class TRptStatJXC_F {
public:
    static TStatListSpec QuickRepJXCSpec();
    static TReportDef QuickRepJXC();
    static TStatListSpec QuickRepAgentSaleMemoSpec();
    static TReportDef QuickRepAgentSaleMemo();

    // The stock flow's rules: quantities, the amounts masked (purchase side by P1, sales by P2),
    // service goods ("FW") without sold and remaining quantities, whose totals read rStatTmp
    // without them; long texts fitted.
    static void JXCRules(TLayoutPrint& p);
    static void AgentSaleMemoRules(TLayoutPrint& p);

    // The opening of each layout over the rows the report run read (nullptr: nothing to show).
    static TLayoutPrint* OpenJXC(TDataRows rows, const TStatListHeading& heading);
    static TLayoutPrint* OpenAgentSaleMemo(TDataRows rows, const TStatListHeading& heading);
};

} // namespace printing
