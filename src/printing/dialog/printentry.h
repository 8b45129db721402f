#pragma once
// The one print entry of every business document, and the two small entries that go with it.

#include <QChar>
#include <QString>

namespace printing {

struct TReportItem;

// TDBVar.OpenPrintDlg: the print dialog of the type for the document; mode 'P' prints at once
// ("直接打印 F4") without showing it, any other letter shows it modally. The dialog is freed before
// this returns.
void OpenPrintDlg(const QString& docType, const QString& baseSql, const QString& docNo, const QString& clientType,
                  QChar mode);

// TDBVar.ShowDailySalesReport: the daily sales report dialog, modal; omitZeroRows leaves out goods
// whose summed quantity is 0.
void ShowDailySalesReport(bool omitZeroRows);

// TDBVar.AddRichTextLine: the line becomes the last line of the rich text.
void AddRichTextLine(TReportItem& richText, const QString& line);

} // namespace printing
