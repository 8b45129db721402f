#pragma once
// The layout form TQROut3_F: the quotation's price list and the purchase order (A4, band-driven,
// always previewed), the sales-out with goods category, freight, discount and remittance accounts
// (style 3, band-driven on A4) and the line-drawn sales-out sheet padded with blank ruled lines
// (style 2 blank, fed by hand on 220 x 140 mm paper and shorter).

#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

// The reports of the form.
TReportDef QuickRepOutPriceLayout();
TReportDef QuickRepaIndentLayout();
TReportDef QuickRepOut3Layout();  // QuickRepOut2 of this form
TReportDef QuickRepOutLineLayout();

// The line-drawn sheet's page plan: the page length, the lines a page (n), the rows the page holds
// (n' = n + 1, or n when the lines are a multiple of n + 1 but not of n), the pages and the blank
// ruled lines on the last one (which ends in the total row).
struct TLineSheetPlan {
    int LengthMm = 0;
    int RowsPerPage = 0;
    int PageRows = 0;
    int PageCount = 1;
    int BlankRows = 0;
    bool operator==(const TLineSheetPlan&) const = default;
};
// Rows per page n (2 to 17) on their own page, or paper saving (one page as long as the lines).
TLineSheetPlan LineSheetPlan(int lines, int rowsPerPage, bool lessPaper);

class TQROut3_F {
public:
    explicit TQROut3_F(TLayoutPrint& print) : Print(print) {}
    static TQROut3_F& Create(TLayoutPrint& print);
    static TQROut3_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    int RowsPerPage = 0;
    int PageCount = 1;
    int BlankRows = 0;
    int PageRows = 0;  // the rows a page of the line-drawn sheet holds
    TPageSums PageSums;  // "num" and "amt" of pages 1 to 2000

    static constexpr int kMaxSumPages = 2000;

    // Style 3: the discount (sum of FitPrice) and the grand total (sales + freight - discount), and
    // the grand total in capital words; empty without prices.
    void ComputeOut2Totals();
    // The line-drawn sheet: page sums of PerOut_Num and CurOut_Amt, the totals and capital words.
    void ComputePageSums();
    // The line-drawn sheet's page plan on its report (continuous paper, paper saving or n a page),
    // cut to the rows that fit. False when nothing is to print.
    bool PlanLineSheet();
};

// TDBVar.PrintPriceList (base query, quotation number) and TDBVar.PrintPurchaseOrder (base query
// or the line query's statement, order number): right BV / BS, always previewed.
void PrintPriceList(const QString& baseSql, const QString& number);
void PrintPurchaseOrder(const QString& baseSql, const QString& number);
// Sales-out "样式三(含大类)": subtitle, an unused text, document number, remittance accounts.
void PrintOutStyle3(const PrintChoices& choices, const QString& subTitle, const QString& unused, const QString& docNo,
                    const QString& accounts);
// Sales-out "样式二(含空白线)": base query (unused), document number, style word (unused).
void PrintOutStyle2Blank(const PrintChoices& choices, const QString& baseSql, const QString& docNo, const QString& style);

} // namespace printing
