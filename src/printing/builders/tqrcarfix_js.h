#pragma once
// The hand-fed settlement lists: "样式二" (QuickRepJS on TQRCarFix_F), "样式(社会/大车)"
// (QuickRepJSBig) and "样式(政府)" (QuickRepJSGov, with labour hours), both on TQRCarFix2_F. One step
// machine feeds every list (labour rows, their subtotal, the parts title, headings, parts rows,
// their subtotal, the settlement row, the totals and the remark rows) over a table per report of
// its labels, their left positions and the rules it shows or hides by moving them.

#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"

namespace printing {

// One report's table: what the steps write to and where.
struct TSettleListDef {
    QString Report;
    QString HeaderRule;  // the page header's rule that closes the table on later pages
    QString Detail;      // the detail band every row reuses
    QString TitleBand, HeaderBand, SummaryBand;
    QStringList Labels;     // number, name, quantity, price, amount
    QList<double> Lefts;    // their design left positions (pixels)
    QStringList Rules;      // left border, after number, after name, after quantity, before amount, right border
    QList<double> RuleX;    // their column positions
    QString NumberLabel;    // the settlement-number label the tax look-up reads
    bool Hours = false;     // labour hours in the price column, labour amounts from UnitPrice
    bool SplitTotals = false;  // receivable and received split into labour and materials
    bool SalesOutParts = false;  // parts columns PerOut_Num, Out_UnitPrice, CurOut_Amt
};
const TSettleListDef& SettleListJS();
const TSettleListDef& SettleListJSBig();
const TSettleListDef& SettleListJSGov();

TReportDef QuickRepJSLayout();
TReportDef QuickRepJSBigLayout();
TReportDef QuickRepJSGovLayout();

// The list's state on its layout form (TQRCarFix_F or TQRCarFix2_F): the form's labour (QSettle)
// and parts (QSettleMate) lines, the step and the sums kept while rows print; ShouldSum and RealSum
// are the builder's totals.
class TSettleList {
public:
    TSettleList(TLayoutPrint& print, const TSettleListDef& def, TDataRows& settle, TDataRows& settleMate)
        : Print(print), Def(&def), QSettle(settle), QSettleMate(settleMate)
    {
    }
    // The list of a print of QuickRepJS, QuickRepJSBig or QuickRepJSGov (nullptr for other prints).
    static TSettleList* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    const TSettleListDef* Def;
    TDataRows& QSettle;      // the layout form's labour lines
    TDataRows& QSettleMate;  // and parts lines
    quint8 RowStep = 0;
    double LabourSum = 0, PartsNumSum = 0, PartsAmtSum = 0, WorkTimeSum = 0;
    double ShouldSum = 0, RealSum = 0;

    // The report's BeforePrint: the sums and the step reset, the page header's rule hidden.
    void BeforePrint(TReport& report);
    // The report's OnNeedData: the next row, false at the end (the labour lines back at the first).
    bool NeedData(TReport& report);
    // Hooks both handlers on the report.
    void Bind();

private:
    int m_labour = 0, m_parts = 0, m_remark = 0;
    QStringList m_remarkLines;
    void setRow(TReport& report, const QStringList& texts);
    void showRules(TReport& report, const QList<bool>& shown);
    void place(TReport& report, int label, double left);
    int totalsSteps() const { return Def->SplitTotals ? 3 : 1; }
};

// The remark as display lines: at its line breaks, a line wider than a default memo box (185 px,
// 8 pt) wrapped as that box would.
QStringList RemarkLines(const QString& remark);

// TDBVar.PrintSettleStyle2/3/4 (base query, unused; settlement number): right B5.
void PrintSettleStyle2(const PrintChoices& choices, const QString& baseSql, const QString& no);
void PrintSettleStyle3(const PrintChoices& choices, const QString& baseSql, const QString& no);
void PrintSettleStyle4(const PrintChoices& choices, const QString& baseSql, const QString& no);

} // namespace printing
