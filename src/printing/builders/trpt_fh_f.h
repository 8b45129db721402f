#pragma once
// The layout form TRpt_FH_F: the wholesale delivery documents (the paged sales-out bills, the
// delivery voucher, the tax-inclusive delivery bill, the stock-in notice). Each print makes a new
// form over its layout print: the page plan of the paged bills, their hand-fed rows with blank
// filler rows, the page sums and totals by report key, the subtotal and page-number labels.

#include <QString>
#include <QStringList>
#include <functional>

#include "printing/builders/builderframe.h"

namespace printing {

// The total labels a key of ComputePageTotals fills (empty: none).
struct TFHTotalLabels {
    QString Num, Amt, Big, Pieces;
    bool AmountPhrase = false;  // the amount as "总计金额：" + amount + "元"
};
// The labels of a report key ("6-0", "6-1", "8", "11", "21" ... "29"); nullptr: sums only.
const TFHTotalLabels* FHTotalLabels(const QString& key);

class TRpt_FH_F {
public:
    explicit TRpt_FH_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRpt_FH_F& Create(TLayoutPrint& print);
    static TRpt_FH_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;

    // Items made at run time, by index (voucher, tax bill, stock-in row): their names.
    QStringList RunLabels, VoucherRules, StockInLabels;
    // The page whose sums the next subtotal label prints.
    int NumPageIdx = 0, AmtPageIdx = 0, PiecePageIdx = 0;
    // Sums of pages 1 to 2000: channels "num", "amt" and "piece".
    TPageSums PageSums;
    int VoucherCallNo = 0, VoucherRuleCount = 0;
    double VoucherAmtSum = 0, VoucherWholesaleSum = 0, VoucherRetailSum = 0;
    QString ReportMaker;
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    bool StoreColumnMode = false;
    bool HideGoodsNo = false, HideOwnTel = false, HideOwnAddr = false, BigFont = false;
    QString QualityText;  // "-1": each line's own Face_Quali

    static constexpr int kMaxSumPages = 2000;

    // The page plan of a paged report: continuous paper (its length from the line count, capped;
    // the subtotal labels moved out when capped), else rowsPerPage rows a page on the page as it
    // stands, cut to the rows that fit. False (with a message) for a count below 1.
    bool PlanPages(int rowsPerPage, const QStringList& subtotalLabels);
    // Page sums of PerOut_Num and CurOut_Amt over the plan's pages (pieces for "25", "27", "28"),
    // the totals over those pages into the key's labels.
    void ComputePageTotals(const QString& key);
    // Footer labels printing the sums of the page being printed, in the order pages print.
    void BindSubtotals(const QString& numLabel, const QString& amtLabel, const QString& pieceLabel = QString());
    // "第 n 页" on the label; the page count is the builder's own label.
    void BindPageNumber(const QString& label);
    // Hand-fed rows: fill a line, clear the detail labels for each blank row up to the page's end.
    void FeedRows(std::function<void(TLayoutPrint&, int row)> fill, std::function<void(TLayoutPrint&)> clear);

    // The tax-inclusive delivery bill's detail band, made by code in the chosen geometry: labels
    // 1..46 (RunLabels, placed at y + 3) and the ruled grid (kind 0 horizontal, 1 vertical).
    void BuildTaxBillLayout();
    TReportItem& AddTaxBillLabel(int k, double x, double y);
    TReportItem& AddTaxBillRule(int kind, double x, double y);
    // The delivery voucher (QuickRep_FHPZ, trpt_fh_voucher.cpp): its labels and rules made at run
    // time on the one detail band, one voucher a merged line, then the summary copy.
    void BuildVoucherLayout();
    TReportItem& AddVoucherLabel(int k, double x, double y);
    TReportItem& AddVoucherRule(ShapeKind kind, double x, double y);
    void QuickRep_FHPZBeforePrint();
    bool QuickRep_FHPZNeedData();
    // The stock-in notice (QuickRep_RKD): page sums and totals of In_Num and In_Amt; the detail
    // row made at the header's column rules (the acceptance column too); its labels by k (1..17)
    // and its rules (vertical 25 px high, horizontal 1246 long).
    void ComputeStockInTotals();
    void BuildStockInRows(bool acceptance);
    TReportItem& AddStockInLabel(int k, double x, double y);
    TReportItem& AddStockInRule(ShapeKind kind, double x, double y);
    int StockInRuleCount = 0;
    // The paged bills' plan by the dialog's print mode: continuous paper; paper saving (savingRows
    // on the design length); else the typed rows, the page length from the table where it has one.
    bool PlanByPrintMode(const QMap<int, int>& lengths, int savingRows, const QStringList& subtotalLabels);
};

// The frame row of a paged sales-out bill: right B2, the grouped lines with the quantity and amount
// summed, one page of blank rows when empty, "开票员：" + the dialog's maker, the title under the
// unit's name, the logo in the head or foot band, the brand, rows per page checked unless on
// continuous paper or in paper-saving mode, output O1.
TBuilderRow PagedBillRow(const QString& builder, const QString& titleLabel, const QString& rptManLabel,
                         const QString& brandLabel, const QString& headBand, const QString& footBand);

// Sales-out styles 6 ('X') and 16 ('C'): QuickRepOut_6 on 241 x 279.4 mm paper, QuickRepOut on
// 340 mm paper.
TReportDef OutBillLayout(bool paper241);
// Page length of QuickRepOut_6 by rows per page (mm); others keep the current length.
const QMap<int, int>& OutBill6Lengths();
// The byte length that decides a rich text's font: its lines in GBK, each with its CR-LF.
int RichTextBytes(const QString& text);

void PrintOutStyle6(const PrintChoices& choices, const QString& baseSql, const QString& docNo, const QString& letter);
// The delivery voucher ("发货凭证"): QuickRep_FHPZ, one voucher a merged line and a summary copy.
TReportDef VoucherLayout();
void PrintOutVoucher(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

// The tax-inclusive delivery bill "发货单(含税)": QuickRep_FHD, one block of 346 px a line.
TReportDef TaxBillLayout();
void PrintOutTaxBill(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
