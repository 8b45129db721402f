#pragma once
// The report-centre layout form TRptStatRetire_F as the print builders use it: the sales sheet
// QuickRepSaleList (sales-out style 15, "样式十五(销售单)"), 220 x 140 mm, hand-fed from the
// grouped sales-out lines with blank filler rows, "页：n/m" on every page, the grand amount and an
// optional sales-tax subtotal. The page plan, page sums and hand-fed rows are those of the delivery
// layout form TRpt_FH_F.

#include <QMap>
#include <QString>

#include "printing/builders/statlayout.h"
#include "printing/builders/trpt_fh_f.h"

namespace printing {

class TRptStatRetire_F {
public:
    explicit TRptStatRetire_F(TLayoutPrint& print) : Print(print), Fh(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptStatRetire_F& Create(TLayoutPrint& print);
    static TRptStatRetire_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    // The page plan and the page sums (channels "num" and "amt") over pages 1 to 2000.
    TRpt_FH_F Fh;
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;

    // Continuous paper (the page subtotal moved out when capped), else rowsPerPage rows a page
    // cut to the rows that fit on the page as it stands. False (with a message) below 1 row.
    bool PlanPages(int rowsPerPage);
    // PerOut_Num and CurOut_Amt summed per page from the first line, the grand amount into
    // lTotalSumAmtOut (plain, empty without prices). The grand amount.
    double ComputePageTotals();

    // ---- the return lists of the report centre (trptstatretire_lists.cpp) ----
    // QuickRepRetireIn "采购退货清单" and QuickRepRetireOut "销售退货清单", 297 mm wide, one row per
    // returned line; their amounts masked by P1 and P2.
    static TStatLayoutSpec QuickRepRetireInSpec();
    static TReportDef QuickRepRetireIn();
    static TStatLayoutSpec QuickRepRetireOutSpec();
    static TReportDef QuickRepRetireOut();
    // The opening over the rows the report run read (nullptr: nothing to show).
    static TLayoutPrint* OpenRetireIn(TDataRows rows, const TStatHeading& heading);
    static TLayoutPrint* OpenRetireOut(TDataRows rows, const TStatHeading& heading);
};

// The sales sheet's design: bands QRBand5 (127 px), QRBand6 (23 px, ten rules) and QRBandZHeOut
// (109 px).
TReportDef SaleListLayout();
// k(n) of the sheet's page-length table (4 n + k(n) mm); other row counts keep 140 mm.
const QMap<int, int>& SaleListLengthK();

void PrintOutStyle15(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
