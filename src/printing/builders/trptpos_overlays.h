#pragma once
// The two sales-out styles printed onto pre-printed forms (overlay printing: only the values, at
// the places of the form's boxes): the VAT invoice list "增值税发票清单(套打)" (QuickRepAddTax), with
// net prices and the amounts written digit by digit into the boxes, and the outpatient fee receipt
// "门诊收费专用收据(套打)" (QuickRepMediFee), whose lines are summed into eighteen fee boxes by the
// words of their class names, with the receipt number and the two positions of the form.

#include <QString>
#include <QStringList>
#include <array>

#include "printing/builders/builderframe.h"

namespace printing {

// The reports as designed.
TReportDef VatInvoiceListLayout();     // A4 as Custom paper, bands 57.7 / 8.2 / 14.0 mm
TReportDef OutpatientReceiptLayout();  // 188.65 x 132 mm, title band 63.0 mm, item rows 4.2 mm

// The VAT list's rows per page.
constexpr int kVatListRowsPerPage = 15;
// The nine digit boxes of an amount text with two decimals, box 1 (分) first, box 9 (百万) last:
// filled from the text's end, the decimal point skipped; a box beyond the text stays empty.
std::array<QString, 9> VatDigitBoxes(const QString& amount);

// The receipt's eighteen fee boxes, in the order their words are tried.
const QStringList& FeeBoxNames();
// The fee sums of a receipt: a line counts in the first box one of whose words occurs in one of
// its class names (with case); a line that matches none counts nowhere.
struct TFeeSums {
    std::array<double, 18> Box{};
    // When the word occurs in one of the names, adds the amount to the box and answers yes.
    bool AddFeeByClassWord(const QStringList& classNames, double amount, const QString& word, int box);
    // Tries the words in order; the box counted in, or -1.
    int AddLine(const QStringList& classNames, double amount);
    double Total() const;
};

// The receipt number printed after the one in the dialog's box: that number + 1 in plain decimal
// form when the text reads as a whole number (leading zeros are lost), else the text unchanged.
QString NextReceiptNumber(const QString& boxText);
// The number the last receipt print took, for the dialog's box (empty before any).
QString& LastReceiptNumber();

// Position 2 of the receipt form: the page length and the shifts (pixels: left, top) of its items.
constexpr double kReceiptPos2LengthMm = 162;
struct TItemShift {
    const char* Name;
    double Left, Top;
};
const QList<TItemShift>& ReceiptPos2Shifts();
// The item headings, their rule, the separator and the six item labels (moved out by
// "不打印药品明细").
const QStringList& ReceiptItemLabels();

void PrintVatInvoiceList(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutpatientReceipt(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
