#pragma once
// The layout form TRpt_FH1_F: sales-out styles 9 (valid dates, QuickRep_BatNo) and 10 (batch
// numbers and retail prices, QuickRep_A4, also narrowed to A4 width), and the drug maintenance
// record (QuickRepCare, QuickRepCareC3; trpt_fh1_care.cpp). It plans, feeds and sums its pages as
// the delivery form does; its own are the report keys "9", "10" and "C3" and the stock-column flag.

#include <QList>
#include <QMap>

#include "printing/builders/trpt_fh_f.h"

namespace printing {

class TRpt_FH1_F : public TRpt_FH_F {
public:
    using TRpt_FH_F::TRpt_FH_F;
    static TRpt_FH1_F& Create(TLayoutPrint& print);
    static TRpt_FH1_F* Of(const TLayoutPrint* print);

    // Maintenance record style 2: the stock quantities and their total print.
    bool ShowStockNum = false;

    // Page sums over the plan's pages and the key's totals: "9" and "10" the quantity, the amount and
    // its capital words; "C3" the maintained quantity (Care_Num) into lSumRemainNumC3.
    void ComputePageTotals(const QString& key);
};

// Style 9 (a4 ignored) or 10, at its own width or at A4 width.
TReportDef FH1OutLayout(bool style10, bool a4);
// Page length by rows per page (mm); a count without an entry keeps the design length.
const QMap<int, int>& FH1OutLengths(bool style10);
// Rows a page in paper-saving mode: 11 and 19.
int FH1SavingRows(bool style10);
// The column edges of a style's table (pixels).
QList<double> FH1OutEdges(bool style10, bool a4);

void PrintOutStyle9(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle10(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

// The drug maintenance record: style "1" (no stock column), "2" (stock quantities and their total),
// "3" (hand-fed, wrapping cells, blank rows up to a multiple of 20). Always previewed.
TReportDef CareLayout(bool wrapping);
void PrintCareRecord(const PrintChoices& choices, const QString& baseSql, const QString& careNo, const QString& style);

} // namespace printing
