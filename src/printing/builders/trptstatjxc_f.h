#pragma once
// The layout form TRptStatJXC_F of the report centre: the stock-flow overview QuickRepJXC
// ("进销存一览表", one row per goods item of the work table rStatTmp, 297 mm wide) and the
// consignment sales detail QuickRepAgentSaleMemo ("代销商品" + "销售明细表", A4 portrait). The report
// run reads the rows; the form prints them.

#include "printing/builders/statlayout.h"

namespace printing {

class TRptStatJXC_F {
public:
    static TStatLayoutSpec QuickRepJXCSpec();
    static TReportDef QuickRepJXC();
    static TStatLayoutSpec QuickRepAgentSaleMemoSpec();
    static TReportDef QuickRepAgentSaleMemo();

    // The stock flow declares its quantities, the amounts masked (purchase side by P1, sales by
    // P2) and service goods ("FW") without sold and remaining quantities; these rules set the
    // two quantity totals, read from rStatTmp without the service goods.
    static void JXCRules(TLayoutPrint& p);

    // The consignment lists: A4 portrait, the title split after leftTitle (its left label named
    // leftName), the period in lDate1; their closing columns of sold quantity, cost (masked by P1),
    // sales (by P2) and stock, each summed.
    static TStatLayoutSpec ConsignmentList(const char* name, const QString& title, const QString& prefix, const char* leftName,
                                           const QString& leftTitle);
    static QList<TStatColumn> ConsignmentSums(double numWidth, double amtWidth);

    // The opening of each layout over the rows the report run read (nullptr: nothing to show).
    static TLayoutPrint* OpenJXC(TDataRows rows, const TStatHeading& heading);
    static TLayoutPrint* OpenAgentSaleMemo(TDataRows rows, const TStatHeading& heading);
};

} // namespace printing
