#pragma once
// The wide stock-in layouts of the layout form TRpt_C_F: style 9 "样式九(存储)" (QuickRep_RKD),
// style 10 "样式十(进货单)" (QuickRepIn_10), style 11 "样式十一(零散数)" (QuickRepIn_11) and the
// price-adjustment document "入库调价单" (QuickRepIn_TJ): one column table with the differences
// of each, hand-fed with page subtotals, a grand total and the total in capital money words.

#include <QList>
#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

enum class TCInStyle { Store9, Purchase10, Loose11, PriceAdjust };

// The report of a style as designed: 297 or 381 x 92 mm, bands 87 / 24 / 123 px.
TReportDef CStockInLayout(TCInStyle style);
// The page-sum key of a style: "9", "10", "11", "TJ"; the label suffix: "", "_10", "_11", "_TJ".
QString CStockInKey(TCInStyle style);
QString CStockInSuffix(TCInStyle style);
// Page length by rows per page (mm): 4n + k(n) for n = 2..8, 10 and 17; 92 for any other.
int CStockInLength(int rowsPerPage);

void PrintInStyle9(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle10(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInStyle11(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintInPriceAdjust(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
