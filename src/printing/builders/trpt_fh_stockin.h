#pragma once
// The stock-in notice (style 3) and acceptance sheet (style 8) of the stock-in document on the
// delivery layout form TRpt_FH_F (report QuickRep_RKD).

#include <QList>

#include "printing/builders/trpt_fh_f.h"

namespace printing {

// The x of the header's column rules, left border to right border (pixels).
const QList<double>& StockInColumnRules();
// The report as designed: 348.1 x 96.4 mm, 5 rows of 24 px a page.
TReportDef StockInNoticeLayout();

// Letter '8' prints the acceptance sheet, any other the notice.
void PrintInStyle3(const PrintChoices& choices, const QString& baseSql, const QString& docNo, const QString& letter);

} // namespace printing
