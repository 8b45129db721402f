#pragma once
// What sales-out style 5 "样式五(含欠款)" (TRptStat6_F's QuickRepOut2, a 220 x 140 mm delivery
// note) reads and computes apart from its layout: the footer's amounts and the paper-saving length.

#include <QString>

#include "printing/builders/trptstat6_f.h"

namespace printing {

// The footer's amounts of a sales-out: OShould_Amt and OReal_Amt of its first line (0 when that line
// is a service item or there is none), less the rebate and freight lines left out of the print.
struct TOut2Amounts {
    double Should = 0;  // receivable, less rebate and freight
    double Real = 0;    // received, less rebate and freight
    double Owed = 0;    // receivable - received
    double Rebate = 0;
    double Freight = 0;
};
TOut2Amounts Out2Amounts(const PrintChoices& choices, const QString& outNo);

// The paper-saving length of a document of `rows` lines: rows x 5 + 65 (up to 6 lines) or + 70, or
// the length its bands need on one page (by the fit rule, on the page's margins as they stand) when
// that is longer, capped at the longest page.
int Out2LessPaperLength(const TReport& report, int rows);

} // namespace printing
