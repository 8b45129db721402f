#pragma once
// The GSP record layout form TRpt_GSPOut_F: the sales-side records read from the sales lines, all
// A3: the sales record (QuickRepOut), the outbound review record (QuickRepfh), the after-sales
// return record (QuickRepth) and the after-sales return acceptance record (QuickRepthys). Amount
// totals are masked by the wholesale-price right P3; returns print their quantities negative.

#include <QString>

#include "printing/builders/statlayout.h"

namespace printing {

class TRpt_GSPOut_F {
public:
    static TStatLayoutSpec QuickRepOutSpec();     // "药品销售记录"
    static TStatLayoutSpec QuickRepfhSpec();      // "药品出库复核记录"
    static TStatLayoutSpec QuickRepthSpec();      // "售出药品退回记录"
    static TStatLayoutSpec QuickRepthysSpec();    // "售后退回药品检查验收记录"

    // The openers over the rows the builder read (no rows: "没有满足条件的记录！" and nullptr).
    static TLayoutPrint* OpenQuickRepOut(TDataRows rows, const TStatHeading& heading);
    // The reviewer column bound to Check_Man when outReCheckMan, else to Audit_Man.
    static TLayoutPrint* OpenQuickRepfh(TDataRows rows, const TStatHeading& heading, bool outReCheckMan);
    // The keeper and the inspector: one text for every line.
    static TLayoutPrint* OpenQuickRepth(TDataRows rows, const TStatHeading& heading, const QString& keeper);
    static TLayoutPrint* OpenQuickRepthys(TDataRows rows, const TStatHeading& heading, const QString& inspector);
};

} // namespace printing
