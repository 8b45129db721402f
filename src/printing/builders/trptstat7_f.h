#pragma once
// The layout form TRptStat7_F: the stock-in list "入库清单" (report QuickRepIn, 220 x 140 mm) of
// stock-in style 4. Its rows are fed by hand, six a page on cut paper with blank rows filling the
// last page; the page-sum pass totals In_Num and In_Amt; the row's lines and labels are made at run
// time at the column rules of the header.

#include <QList>
#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"
#include "printing/builders/deliveryrows.h"

namespace printing {

class TRptStat7_F {
public:
    explicit TRptStat7_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptStat7_F& Create(TLayoutPrint& print);
    static TRptStat7_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;

    static constexpr int kMaxSumPages = 2000;
    static constexpr int kRowsPerPage = 6;

    // The hand-fed page state the builder sets before DrawColumnLines.
    int RowsPerPage = 0;
    int PageCount = 1;
    int BlankRows = 0;
    // Sums of pages 1 to 2000: channels "num" (In_Num) and "amt" (In_Amt).
    TPageSums PageSums;
    // The row made at run time: its lines at the column rules and seven cells (name,
    // pattern, unit, quantity, price, amount, remark), "lInCell1".."lInCell7".
    TDeliveryRow Row;

    // The plan: continuous paper (header as title, footer as summary, one page of every row; when
    // the length is capped, page count 2), else six rows a page on the design length, cut to the
    // rows that fit.
    bool PlanPages();
    // The page-sum pass over the plan's pages (at most 2000) and its totals.
    void SumInPages();
    // The page sums, then the row's vertical lines and the seven labels, and the hand-fed feed.
    void DrawColumnLines();
};

// The x of the column rules of the header and the row: left border, after name, pattern,
// unit, quantity, price and amount, right border (pixels).
const QList<double>& InListColumnRules();
// QuickRepIn as designed: 220 x 140 mm, margins 5/10/5/5 mm, header 148 px, row 25, footer 172.
TReportDef InListLayout();

// Stock-in style 4 ("样式四"): right B2, the document's lines in aOrder_ID order.
void PrintInStyle4(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
