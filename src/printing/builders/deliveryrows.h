#pragma once
// The run-time row of the delivery printouts (the sales contract, the delivery list and the sales
// delivery note): one detail row whose cells and column lines are made as the print starts, each
// against the x of the header's column rule, and filled line by line. A long text shrinks its own
// cell, on its own row only. Besides the row, what the delivery list and the delivery note share:
// their ruled sheet (page header, second header with the top rule, detail and page footer), the
// buyer and seller look-ups, the page plan of 6 rows on 140 mm or one continuous page, the page
// sums and totals, and the feed that brings the top rule back below the first page.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/builders/builderframe.h"

namespace printing {

// Where a cell stands between its column's rules: 2 px right of the left rule, centred over the
// column, or right-aligned 2 px left of the right rule.
enum class TCellPlace { AfterLeft, Centred, BeforeRight };
// How a field prints: trimmed text (dates as dates); a quantity; a price or amount (empty when
// prices are left out).
enum class TCellValue { Text, Number, Amount };

struct TDeliveryCell {
    QString Field;
    TCellValue Value = TCellValue::Text;
    TCellPlace Place = TCellPlace::AfterLeft;
    double Size = 11;     // points
    int LongAbove = 0;    // GBK bytes above which this cell's text prints at LongSize (0: never)
    double LongSize = 10;
};

struct TDeliveryRowSpec {
    QString Band;          // the detail band
    QString Prefix;        // cells Prefix + "Cell" + k, lines Prefix + "Line" + k (k from 1)
    QList<double> RuleX;   // the header's column rules, left to right: one more than the cells
    double LineTop = -2;
    double LineHeight = 25;
    double CellTop = 6;
    QList<TDeliveryCell> Cells;
};

// A rule of length pixels on a band: a vertical line 2 px wide, or a horizontal one 2 px high.
TReportItem& AddRule(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                     double length);

// The x of the header's rules named, in the order given (0 for a name the layout lacks).
QList<double> RuleXOf(const TReportDef& def, const QStringList& rules);

// The text of a cell on a line, as it prints.
QString DeliveryCellText(const TDeliveryCell& cell, const TDataRows& rows, int row);

// The made row of one print.
class TDeliveryRow {
public:
    // Adds the row declaration's column lines and cells to its band (AddRowLine, then AddRowCell).
    void Build(TReport& report, const TDeliveryRowSpec& spec);
    // The same through a form's own line and cell operations (which call AddRowLine and AddRowCell).
    void BuildWith(const TDeliveryRowSpec& spec, const std::function<void(int k, double x)>& line,
                   const std::function<void(int k, double leftRule, double rightRule)>& cell);
    TReportItem& AddRowLine(TReport& report, int k, double x);
    TReportItem& AddRowCell(TReport& report, int k, double leftRule, double rightRule);
    // Line row into the cells, each cell's font by its own text; a blank row clears them.
    void Fill(TReport& report, const TDataRows& rows, int row) const;
    void Clear(TReport& report) const;

    TDeliveryRowSpec Spec;
    QStringList Cells, Lines;  // names, cell k at k - 1
};

// The cells of the delivery list and the delivery note: name and model (shrinking above 20 and 16
// bytes), unit, quantity, unit price, amount and remark (10 pt).
QList<TDeliveryCell> SalesOutDeliveryCells();
// The contract's cells: name and model (shrinking above 18 and 13 bytes), unit, quantity, unit
// price, amount, delivery date and remark (10 pt).
QList<TDeliveryCell> ContractCells();

// ---- The delivery sheet that the delivery list and the delivery note share ----

// The header's column rules, left to right.
QStringList DeliveryColumnRules();
// The sheet on 210 x 140 mm (margins 5/10/5/5): page header QRBand11 (148 px; the delivery note's
// right-hand cells when note), TitleBand1 (7 px, the rule QRShapeTop), DetailBandOut (24 px, its
// bottom rule) and an empty page footer PageFooterBandOut of footerPx for the form's own items.
TReportDef DeliverySheetLayout(const QString& name, const QString& title, bool note, double footerPx);
// Six-row page plan: detail 25 px, page footer 166 px on 140 mm (six rows and the footer fill
// the page to the pixel).
constexpr int kDeliveryRowsPerPage = 6;
constexpr double kDeliveryRowPx = 25, kDeliveryFootPx = 166;

// Buyer (the document's client) and seller (the current unit) into the sheet's labels, looked up
// bound; the destination label only when destination.
void FillDeliveryParties(TLayoutPrint& p, bool destination);

// Continuous paper: one page as long as every line needs, (lines + 1) detail bands and the other
// bands at 3.778 px a mm, plus the margins and 8, capped at TPrnInfor.MaxPageLen; the page header
// becomes a title and the page footer a summary, printed once. Page count 1 (2 when capped and
// twoWhenCapped), rows per page = lines.
void PlanContinuousDelivery(TLayoutPrint& p, bool twoWhenCapped);
// Six rows a page on the design length (the fit rule applied); false for nothing to print.
bool PlanSixRowDelivery(TLayoutPrint& p);

// Page sums of PerOut_Num and CurOut_Amt over the plan's pages (at most 2000), the totals as their
// sum into lTotalSumNumOut, lTotalSumAmtOut and lOutBigAmt (both empty without prices).
void DeliveryTotals(TLayoutPrint& p, TPageSums& sums);

// Hand-fed rows of the sheet: the goods heading and the top rule out as the report starts, the
// rule back at the left once a row is asked for 53 mm or more below the top of the page (so the
// pages after the first show it under the header); afterEach runs after each row.
void FeedDeliveryRows(TLayoutPrint& p, const TDeliveryRow& row, std::function<void(TReport&)> afterEach = {});

} // namespace printing
