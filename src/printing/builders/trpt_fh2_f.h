#pragma once
// The layout form TRpt_FH2_F: five documents fed by hand with page subtotals (sales-out style 12,
// stock-in styles 5, 6 and 7, the supplier sales sheet), with their builders.

#include <QMap>
#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

TReportDef ZhengHeOutLayout();     // QuickRep_ZhengHeOut
TReportDef ZhengHeInLayout();      // QuickRep_ZhengHeIn
TReportDef A4InLayout();           // QuickRep_A4
TReportDef PrePriceLayout();       // QuickRepPre_Price
TReportDef SupplierSaleLayout();   // QuickRepSupplierSale

// k(n) of the per-page length 4 n + k(n).
const QMap<int, int>& ZhengHeOutLengths();
const QMap<int, int>& ZhengHeInLengths();

void PrintOutStyle12(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle5(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle6(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle7(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintSupplierSales(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
