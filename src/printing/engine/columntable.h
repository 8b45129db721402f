#pragma once
// A column table declared once: the column edges, headings, values and their formats. It puts the
// headings, the rules and the cells into a layout and feeds the rows by hand, pages of a fixed
// number of rows with blank filler rows, page subtotals per channel, totals and capital words.

#include <memory>

#include "printing/engine/layoutrules.h"
#include "printing/engine/report.h"

namespace printing {

enum class TCellKind { Text, Quantity, Amount, AmountPlain };

struct TTableColumn {
    QString Name;       // the cell item
    QString Heading;
    double Edge = 0;    // right edge, pixels; the left one is the previous column's (or the table's)
    QString Field;
    TCellKind Kind = TCellKind::Text;
    std::function<QString(const TDataRows& rows, int row)> Format;  // in place of field and kind
    Qt::Alignment Align = Qt::AlignLeft;
    double FontSize = 0;  // 0: the band's
    TShrinkRule Shrink;
    TPriceRight Right = TPriceRight::None;
    QString Channel;      // page sums of the column's value under this name
};

class TColumnTable {
public:
    double Left = 0;  // left edge of the first column, pixels
    QList<TTableColumn> Columns;
    bool Rules = true;

    // Headings and rules into the column-header band, cells and rules into the detail band.
    void declare(TReportDef& def, const QString& headerBand, const QString& detailBand) const;
    // Feeds the report by hand: rowsPerPage rows a page and blank rows to fill the last one; page
    // sums by channel; the rows must outlive the rendering. False (with a message) for a count
    // below 1: nothing prints.
    bool feed(TReport& report, const TDataRows& rows, int rowsPerPage);
    // A footer label printing its channel's sum of the page being printed.
    void subtotal(TReport& report, const QString& label, const QString& channel, bool amount);
    // A label set to the channel's total (amounts through the price mask).
    void total(TReport& report, const QString& label, const QString& channel, bool amount);
    // caption + the capital words of the amount total, or of the page's sum when perPage.
    void capitals(TReport& report, const QString& label, const QString& channel, const QString& caption,
                  bool perPage = false);
    // A page-number label in one of the forms of pageNumberText, over the planned page count.
    void pageNumber(TReport& report, const QString& label, int form);

    THandPageState State;
    TPageSums Sums;

private:
    QString cellText(const TTableColumn& c, const TDataRows& rows, int row) const;
    std::shared_ptr<THandFeed> m_feed;
};

} // namespace printing
