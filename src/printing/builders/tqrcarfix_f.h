#pragma once
// The layout form TQRCarFix_F: the repair intake sheet (QuickRepFix), the repair commission
// (QuickRepWTS), the settlement list (QuickRepJS) and the vehicle purchase order (QuickRepCarPre).
// The repair order's header row (QCarFix) and its service lines (QbCarSubFix) are kept with the
// print; the settlement's sales-out lines (QSettle, QSettleMate) for the settlement list.

#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

class TSettleList;

class TQRCarFix_F {
public:
    explicit TQRCarFix_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TQRCarFix_F& Create(TLayoutPrint& print);
    static TQRCarFix_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    TDataRows QCarFix;      // the repair order's header row
    TDataRows QbCarSubFix;  // its service lines
    TDataRows QSettle, QSettleMate;
    QString Fix_ID;  // the order's internal key (empty: no such order)
    std::shared_ptr<TSettleList> SettleList;  // QuickRepJS's row feeding over QSettle and QSettleMate
};

// The reports of the form.
TReportDef QuickRepFixLayout();
TReportDef QuickRepWTSLayout();
TReportDef QuickRepCarPreLayout();

// The repair order's internal key of a number in the current unit (empty when there is none).
QString RepairFixId(const QString& number);
// The sum of the order's repair fees.
double RepairFeeSum(const QString& fixId);
// "维修费合计：" + the amount + " 大写：" + its capital money words.
QString RepairFeeText(double sum);
// The time of receipt of a header row: UpCar_Date + " " + Input_Date's "HH:MM".
QString RepairReceiptTime(const TDataRows& header);

// A repair-order print: right BW, the number filter on the base query (its rows kept as the form's
// QCarFix), the order's key and its service lines (consigned ones only when asked) as the rows the
// report shows; an order that matches nothing prints its captions empty.
struct TRepairPrint {
    TBuilderRow Row;
    bool ConsignedOnly = false;
    bool LinesAsRows = true;  // else the header row stays the report's data
    // The layout form's own rules: (print, header row, key).
    std::function<bool(TLayoutPrint&, const TDataRows& header, const QString& fixId)> Special;
};
TLayoutPrint* RunRepairPrint(const TRepairPrint& print, const PrintChoices& choices, const QString& baseSql,
                             const QString& number);
// The stretch of a repair layout on continuous paper: (lines + 1) detail bands and the other bands
// listed, the last of which then prints once as a summary; the paper becomes Custom unless kept.
void RepairStretch(TLayoutPrint& p, const QString& detailBand, const QStringList& otherBands, bool customPaper = true);
// The own unit's row: Post_Addr, Tel, Mobile, Fax, Web_Addr, E_Mail.
QStringList RepairOwnUnit();
// Layout pieces of the repair forms: an A4 portrait page; a fixed heading with its value label in
// framed cells; a rich text; a rich text's lines set.
TReportDef RepairA4Page(const char* name, const char* title, double top, double bottom, double left, double right);
void RepairHeadedValue(TReportDef& def, const QString& band, double left, double top, double headWidth, double width,
                       const char* heading, const char* label);
TReportItem& RepairRichText(TReportDef& def, const QString& band, const char* name, double left, double top, double width,
                            double height);
void SetRepairRichText(TLayoutPrint& p, const QString& name, const QStringList& lines);
// Names the layout's fixed items that have none (<band>_<n>), so that no caption set by name reaches them.
void NameRepairFixedItems(TReportDef& def);
// Moves the fee column's items out of the page.
void MoveRepairItemsOut(TReport& report, const QStringList& names);
// A data text's amount shown plainly.
void RepairAmountPlainPrint(TReport& report, TReportItem& item, QString& text);

// "报修单" styles 1 and 2: (base query, repair-order number).
void PrintFixStyle1(const PrintChoices& choices, const QString& baseSql, const QString& number);
void PrintFixStyle2(const PrintChoices& choices, const QString& baseSql, const QString& number);
// The vehicle purchase order of a number over the base query (" select * from V_bCarPre where 1=1 "),
// always previewed.
void PrintCarPurchaseOrder(const QString& baseSql, const QString& number);

} // namespace printing
