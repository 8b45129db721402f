#pragma once
// The layout form TRpt_OutNew_F: four sales-out reports. The sales delivery note (style 13,
// QuickRepXSSHD, hand-fed, its row cells made at run time at the header's column lines), the
// price-list sheet (style 14, QuickRepOutPrice, band-driven on A4), the wide sheet with pack counts
// and page subtotals (style 19, QuickRepOut_19) and the sheet with batch, valid date and approval
// number (style 20, QuickRepOut_20, with the real sales amount and its tax asked at print time).
// The page plans, page sums and hand-fed rows are those of the delivery layout form TRpt_FH_F.

#include <QMap>
#include <QString>

#include "printing/builders/deliveryrows.h"
#include "printing/builders/trpt_fh_f.h"

namespace printing {

class TRpt_OutNew_F {
public:
    explicit TRpt_OutNew_F(TLayoutPrint& print) : Print(print), Fh(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRpt_OutNew_F& Create(TLayoutPrint& print);
    static TRpt_OutNew_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    // The page plan, the page sums (channels "num" and "amt") and the page counters of the
    // subtotal labels (TRpt_FH_F's NumPageIdx and AmtPageIdx: style 19's SumNumPage, SumAmtPage).
    TRpt_FH_F Fh;
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    // The delivery note's row: cells and column lines made at run time, left to right.
    TDeliveryRow XsshdRow;

    // The page plan: TRpt_FH_F::PlanPages, or the state the builder set; copied here.
    bool PlanPages(int rowsPerPage, const QStringList& subtotalLabels = {});
    void TakePlan();
    // The delivery note: its page sums and totals, then its row cells and lines.
    void PrepareXsshdRows();
    void ComputePageSums();
    // Page sums and the totals of style "19" or "20".
    void ComputeStyleSums(const QString& style);
};

// Designs of the four reports.
TReportDef XsshdLayout();
TReportDef OutPriceLayout();
TReportDef Out19Layout();
TReportDef Out20Layout();
// k(n) of the page-length tables (4 n + k(n) mm) of styles 19 and 20.
const QMap<int, int>& Out19LengthK();
const QMap<int, int>& Out20LengthK();

// The real sales amount asked at print time ("输入实际销售金额", on the dialog's option) and its
// sales tax at the dialog's rate (default 3): "小计(税)：" on QRLabel43, the tax on the subtotal
// label, the total and the total with tax. Without the option the subtotal shows the total label's
// text and the total with tax and its caption "总计:" (QRLabel47) move out. False when cancelled.
struct TRealAmountLabels {
    QString Total, Small, All;
};
bool AskRealSalesAmount(TLayoutPrint& p, const TRealAmountLabels& labels, double total);

void PrintOutStyle13(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle14(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle19(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle20(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
