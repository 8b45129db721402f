#pragma once
// The configurable sales-out layout ("智能样式") built and printed: the report QuickRep_Intelli
// filled at run time from the layout the user composed (TIntelliSettings). Every head item, body
// column and tail item is placed by position in pixels at 3.7795 a millimetre; the column elements
// are found by the names "l"K (cell), "c"K (heading), "hsd"K and "sd"K (separators) of the column
// key K. The rows are fed by hand with blank filler rows; the footer prints the page subtotals,
// the totals and the amount in capital words.

#include <QHash>
#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"
#include "printing/configurable/intellisettings.h"

namespace printing {

// The report's own scale: pixels to the millimetre.
constexpr double kIntelliPixelsPerMm = 3.7795;
// Millimetres to the report's pixels, to the nearest whole number, halves to even.
int IntelliPixels(int mm);

// The build state of the report QuickRep_Intelli, kept with its print (the editor window
// TIntelliRptOut_F only shows the layout).
class TIntelliReport {
public:
    explicit TIntelliReport(TLayoutPrint& print) : Print(print) {}
    static TIntelliReport* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    int NextColLeft = 1;   // the next body column's left; after the columns, the table width
    int RowFontSize = 9;   // 7 to 11
    int RowsPerPage = 0;
    int PageCount = 1;
    int BlankRows = 0;
    TPageSums PageSums;    // channels "num" and "amt", pages 1 to 2000
    QString PageNoText;    // the page being printed, as text
    // The page as built, in pixels: width, length, margins (top, bottom, left, right), bands.
    int PageWidthPx = 0, PageLengthPx = 0, HeadPx = 0, TailPx = 0, DetailPx = 0, TitleWidthPx = 0;
    int MarginPx[4] = {0, 0, 0, 0};
    // The fixed texts of the custom columns (cell name to text).
    QHash<QString, QString> FixedCells;

    static constexpr int kMaxSumPages = 2000;

    // A head (or tail) label at the first entry that chose the word, with the entry's caption and
    // the value; out of sight when no entry chose it.
    void PlaceHeadItem(const TIntelliSettings& s, const QString& label, const QString& word, const QString& value);
    void PlaceTailItem(const TIntelliSettings& s, const QString& label, const QString& word, const QString& value);
    // Every column element out of sight.
    void HideLayoutControls();
    // One body column of the key at the width; the table grows by the width.
    void PlaceBodyColumn(const QString& key, const QString& caption, int width);
    // Sums of the plan's pages (up to the 2000th) and the totals' labels.
    void ComputePageSums();
};

// The design of QuickRep_Intelli: three bands, the head and tail labels, every column's elements
// (out of sight until placed), the table lines and the total rows.
TReportDef IntelliLayout();

// The whole-number boxes of a layout checked: the message naming the first box whose text is not
// a whole number; empty when all are.
QString IntelliNumberError(const TIntelliSettings& s);
// The row size chosen (9号字 when none is): detail band height, line top, font size.
struct TIntelliRowSize {
    int Band = 35, Line = 30, Font = 9;
};
TIntelliRowSize IntelliRowSize(const QString& word);
// Rows a page of the layout holds: the page less its margins, head and tail, in detail rows.
int IntelliRowsPerPage(const TIntelliSettings& s);

// TIntelliRptOut_F.BuildIntelliReport: checks the layout's numbers and its room for a row (a
// message and nothing printed when wrong), then prints the document (the first sales-out of the
// unit when the number is empty). The print made, or nullptr.
TLayoutPrint* BuildIntelliReport(const TIntelliSettings& s, const PrintChoices& choices, const QString& docNo);
// The print dialog's style "智能样式": the stored layout of this workstation, built.
void PrintIntelliReport(const PrintChoices& choices, const QString& docNo);

} // namespace printing
