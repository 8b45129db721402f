#pragma once
// The layout form TRptPos_F: layouts whose items stand at fixed places on the paper, placed in
// millimetres — the price labels (one label on its own small page, or sheets of labels on A4,
// three or two to a row) and the overlays printed onto pre-printed forms. Each print makes a new
// form over its layout print: the hand-fed page state of the label sheets and their options.

#include <QHash>
#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"

namespace printing {

// ---- Millimetre positions ----

// Millimetres as the layouts' pixels (3.77 to the millimetre).
double MmPx(double mm);
// A label placed in millimetres within its band.
TReportItem& AddLabelMm(TReportDef& def, const QString& band, const QString& name, double leftMm, double topMm,
                        double widthMm, const QString& text = QString(), Qt::Alignment align = Qt::AlignLeft);
// A frame (a rectangle shape) placed in millimetres within its band.
TReportItem& AddFrameMm(TReportDef& def, const QString& band, const QString& name, double leftMm, double topMm,
                        double widthMm, double heightMm);

// ---- The form ----

class TRptPos_F {
public:
    explicit TRptPos_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptPos_F& Create(TLayoutPrint& print);
    static TRptPos_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;

    // Page state of the hand-fed label sheets: labels a page, pages, label rows still to print empty.
    qint8 RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    // The number line also shows the generic name.
    bool WithGenName = false;
    // The auditor's name ("审核员:" on the two-to-a-row labels).
    QString Auditor;

    // Label sheets: the position suffixes of a row ("3", "4", "5" or "6", "7"); the rows are fed
    // by hand, one row of labels a call, then BlankRows rows of empty positions.
    void FeedLabelRows(const QStringList& positions);

private:
    void fillPosition(const QString& n, int row);
    void emptyPosition(const QString& n);
    QHash<QString, double> m_designLeft;  // titles and frames, to put back after an empty position
};

// ---- Price labels ("价签") ----

// The single label (103.54 x 75.87 mm), the sheets three to a row and two to a row (A4).
TReportDef PriceLabelLayout();
TReportDef PriceLblBatLayout();
TReportDef PriceLbl2Layout();
// The name's font size on a sheet by its length in GBK bytes (three or two to a row).
double PriceLabelNameSize(const QString& name, bool threeToARow);

// TDBVar.PrintPriceLabels: style "样式一" (or empty) prints one label of the first row, any other
// style sheets of labels ("彩打(含通用名)" with the generic name). An empty query text prints the
// goods item of the number. Right WL.
void PrintPriceLabels(const PrintChoices& choices, const QString& style, const QString& sql, const QString& goodsId);

// The goods catalogue's single label: the stored print settings of a document type with its
// margin file loaded (as a print dialog that is not shown reads them), then the label of the goods
// item printed with them.
void LoadStoredPrintSettings(const QString& docType);
void PrintGoodsPriceLabels(const QString& goodsId, const QString& style);

} // namespace printing
