#pragma once
// The GSP record layout form TRpt_GSP3_F: the three order records, the customer order record
// (QuickRepOut) and the order record (QuickRepdhjl) on A4 landscape, titled unit name + kind name,
// without totals, and the order plan (QuickRepdhjh) on A4 portrait, the unit name over its title
// "订货计划" and three signature lines at the end. No maker or report date: the page footer holds
// the page text and the page count. Their fits are their own (statfit::GspC, GspM, GspP, GspA,
// GspD).

#include <QString>

#include "printing/builders/statlayout.h"

namespace printing {

class TRpt_GSP3_F {
public:
    static TStatLayoutSpec QuickRepOutSpec();     // "购货单位订货记录"
    static TStatLayoutSpec QuickRepdhjlSpec();    // "订货记录"
    static TStatLayoutSpec QuickRepdhjhSpec();    // "订货计划"

    // The openers over the rows the builder read (no rows: "没有满足条件的记录！" and nullptr).
    // The heading's Title (unit name + kind name) titles the two records, its Period is the range;
    // the order plan heads with the unit name alone and is printed under it and its title.
    static TLayoutPrint* OpenQuickRepOut(TDataRows rows, const TStatHeading& heading);
    static TLayoutPrint* OpenQuickRepdhjl(TDataRows rows, const TStatHeading& heading);
    static TLayoutPrint* OpenQuickRepdhjh(TDataRows rows, const TStatHeading& heading);
};

} // namespace printing
