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

} // namespace printing
