#pragma once
// The layout form TQROut_F: the 220 x 140 mm stock-in and sales-out documents (styles 1 and 2 of
// each, band-driven) and the stocktake list (A4 landscape, fed by hand), with their builders.

#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

// Reports of the layout form.
TReportDef QRAuditorLayout();
TReportDef QuickRepIn2Layout();
TReportDef QRaOutMemoLayout();
TReportDef QuickRepOut2Layout();
TReportDef QuickRepCheckLayout();

// Builders (base query text, document number); the sales-out ones build their own query.
void PrintInStyle1(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle2(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle1(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle2(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

// TDBVar.PrintStocktakeList: the stocktake list of the number, always previewed.
void PrintStocktakeList(const QString& chkNo);

// The repair settlement list (A4 portrait) and the form's own state while it prints.
TReportDef QuickRepBanLayout();
class TQROut_F {
public:
    explicit TQROut_F(TLayoutPrint& print) : Print(print) {}
    static TQROut_F& Create(TLayoutPrint& print);
    static TQROut_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    // The settlement's grand total, repair fee included; set by its builder before rendering.
    double BanTotalAmt = 0;

    // The handlers of QuickRepBan: record number, quantities and prices blank on service items,
    // amounts, long names and patterns in smaller type, the grand total in figures and words.
    void BindQuickRepBan();
};

// TDBVar.PrintSettleStyle1: settlement 样式一 on QuickRepBan (the base query is not used).
void PrintSettleStyle1(const PrintChoices& choices, const QString& baseSql, const QString& settleNo);

} // namespace printing
