#pragma once
// The sales-out layouts of the layout form TRpt_C_F: the invoice list "发票清单" (QuickRepOut_6)
// over one or several documents with the tax split out of the prices and a running print number,
// the sales summary sheet "销售汇总单" (QuickRepOut_SaleSum) and style 18 "样式十八(同二)"
// (QuickRepOutLine) with page subtotals, an optional warehouse-position column and three paper modes.

#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"

class QPrinter;

namespace printing {

struct TPreparedPages;

// The reports as designed.
TReportDef InvoiceListLayout();   // 241 x 92 mm, bands 84 / 24 / 114 px
TReportDef OutSummaryLayout();    // 210 x 93 mm, one title band
TReportDef OutLineLayout();       // 220 x 140 mm, bands 84 / 24 / 108 px

// Page length by rows per page (mm): the invoice list's and style 18's tables; the design length
// for a count without an entry.
int InvoiceListLength(int rowsPerPage);
int OutLineLength(int rowsPerPage);
// Style 18's paper-saving length for the rows: the per-row length, or the length that the bands of
// one page holding every row need when that is more.
int OutLineLessPaperLength(const TReportDef& layout, int rows);

// The sales-out numbers of an invoice list: several numbers each quoted and followed by a comma
// ('X1','X2',), or one number with or without quotes.
QStringList InvoiceListNumberList(const QString& list);

// The cells of an invoice-list line as printed, each amount built on the printed cell before it.
struct TInvoiceCells {
    QString Num, NetPrice, NetAmt, Rate, Tax, TaxAmt;
};
TInvoiceCells InvoiceListCells(double num, double price, double rate);

// The item that shows the print number.
QString InvoiceListNoItem();
// The print number shown before printing: the stored one, or the business year + "000001" when
// none is stored. False (with a message) when the stored value is no number.
bool PeekInvoiceListPrintNo(QString& number);
// Prints pages of an invoice list and takes their print number, in one transaction: the counter's
// lock, its value (the business year + "000001" when none is stored) written into the pages'
// print-number item, the pages printed, the next number stored. Committed only when the printer
// took the pages; nothing is printed when the stored value is no number (a message says so).
// error: the printer's failure (empty when a message was shown).
bool PrintInvoiceListPages(const TPreparedPages& pages, QPrinter& printer, int from, int to, QString& error);

void PrintInvoiceList(const PrintChoices& choices, const QString& baseSql, const QString& numberList);
void PrintOutSummary(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle18(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
