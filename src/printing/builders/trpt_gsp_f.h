#pragma once
// The GSP record layout form TRpt_GSP_F: the stock-side records read from the stock-in lines, the
// purchase record (QuickRepIn), the stock-in acceptance record wide (QuickRepys) and wrapped
// (QuickRepys_Wrap), the stock-in record (QuickReprk) and the purchase return record (QuickReptk).
// The GSP record builder reads the rows and opens one of them; the layout only formats, masks and
// fits what it is given. The look every GSP record shares is declared here (GspSpec): title 黑体
// 16 pt bold, the unit and range labels in one line, the ruled table without "序号", the summary
// "合      计", the page footer "第 n 页" + " / 共 N 页", maker and report date; name and address
// columns fitted (statfit::Gsp); amount totals masked by P1 on the stock side, P3 on the sales
// side, line prices and amounts never.

#include <QString>

#include "printing/builders/statlayout.h"

namespace printing {

// A GSP record's page: 420 x 297 mm (paper code "A3"), or A4 landscape; margins 10 mm top and
// bottom, 8 mm left and right; labels title, unit, range (in the header line after the unit) and the
// footer's "lRptMan" + n, "lRptDate" + n and "lTolPage" + n.
TStatLayoutSpec GspSpec(const char* name, const char* title, bool a3, const char* titleLabel, const char* comName,
                        const char* range, const char* n, const char* prefix);
// The quantity column summed as a quantity; the amount column summed under a mask.
TStatColumn GspQty(const QString& heading, const char* field, double width, TStatRule rule, bool sum = true);
TStatColumn GspAmt(const QString& heading, const char* field, double width, TStatRule rule, TStatRule sumRule);
// A name or address column fitted (statfit::Gsp); a date column (centred, a date and time prints
// its day); a column made a multi-line cell.
TStatColumn GspFit(const QString& heading, const char* field, double width);
TStatColumn GspDate(const QString& heading, const char* field, double width);
TStatColumn GspWrap(TStatColumn c);
// The same sum masked by the right: "*" without it, else the money format.
inline constexpr TStatRule kGspStockMask = TStatRule::P1;
inline constexpr TStatRule kGspSalesMask = TStatRule::P3;

class TRpt_GSP_F {
public:
    static TStatLayoutSpec QuickRepInSpec();        // "药品购进记录"
    static TStatLayoutSpec QuickRepysSpec();        // "药品入库验收记录", wide
    static TStatLayoutSpec QuickRepys_WrapSpec();   // "药品入库验收记录", wrapped, A4
    static TStatLayoutSpec QuickReprkSpec();        // "药品入库记录"
    static TStatLayoutSpec QuickReptkSpec();        // "购进药品退出记录"

    // The openers over the rows the builder read, with the standard labels of the heading (unit,
    // maker, report date, the date caption as the period). No rows: "没有满足条件的记录！" and
    // nullptr; else the print, previewed.
    static TLayoutPrint* OpenQuickRepIn(TDataRows rows, const TStatHeading& heading);
    // The inspector: the stored Chk_Man when viewChkMan, else the 验收员 entry on every line.
    static TLayoutPrint* OpenQuickRepys(TDataRows rows, const TStatHeading& heading, bool viewChkMan,
                                        const QString& acceptMan);
    static TLayoutPrint* OpenQuickRepys_Wrap(TDataRows rows, const TStatHeading& heading, bool viewChkMan,
                                             const QString& acceptMan);
    // One inspector text on every line.
    static TLayoutPrint* OpenQuickReprk(TDataRows rows, const TStatHeading& heading, const QString& inspector);
    static TLayoutPrint* OpenQuickReptk(TDataRows rows, const TStatHeading& heading);
};

} // namespace printing
