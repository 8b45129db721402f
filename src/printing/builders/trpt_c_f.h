#pragma once
// The layout form TRpt_C_F: the outpatient prescriptions (five reports, six styles), the wide
// stock-in layouts with page subtotals, the invoice list, the sales summary sheet and sales-out
// style 18. Each print makes a new form over its layout print: its page plan, the page sums of up
// to four channels (quantity, net amount, tax, amount with tax) with one cursor each, the subtotal,
// page-number and page-count labels and the hand-fed rows.

#include <QString>
#include <QStringList>
#include <functional>

#include "printing/builders/builderframe.h"

namespace printing {

// The channels of the page sums.
enum class TSumChannel { Num, Amt, Tax, TaxAmt };
QString SumChannelName(TSumChannel channel);

class TRpt_C_F {
public:
    explicit TRpt_C_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRpt_C_F& Create(TLayoutPrint& print);
    static TRpt_C_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;

    static constexpr int kMaxSumPages = 2000;

    // The plan: rows per page, pages, blank rows of the last page (as the print's State).
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    // The page whose sums a channel's next subtotal label prints; sums of pages 1 to 2000.
    int NumPageIdx = 0, AmtPageIdx = 0, TaxPageIdx = 0, TaxAmtPageIdx = 0;
    TPageSums PageSums;

    // A fixed plan of rowsPerPage rows a page on the page as it stands (cut to the rows that fit;
    // the length is never changed). False (with a message) for a count below 1.
    bool PlanFixedPages(int rowsPerPage);
    // The plan of a paged report: continuous paper (the length from the line count, capped, the
    // subtotal labels moved out when capped), else rowsPerPage rows a page cut to the rows that fit.
    bool PlanPages(int rowsPerPage, const QStringList& subtotalLabels);
    // The plan of a paged report by its length table: continuous paper when ticked, else the
    // table's length for the typed rows per page, the plan cut to the rows that fit on it.
    bool PlanByLengthTable(const std::function<int(int rowsPerPage)>& length, const QStringList& subtotalLabels);
    // The dialog's tail note into its rich-text label; sized: 10 pt when its second line has text,
    // else 11 (otherwise the label's font stays as designed).
    void SetTailNote(const QString& label, bool sized);
    // The page sums of the channels given (each read per row) over the plan's pages, at most
    // 2000; every cursor set to page 1. The total of a channel over those pages.
    using TChannelValues = QList<QPair<TSumChannel, std::function<double(int row)>>>;
    void SumPages(const TChannelValues& channels);
    double Total(TSumChannel channel) const;
    // A footer label printing the channel's sum of the page being printed, in the order pages
    // print, through format; the channel's cursor advances on each print.
    void BindPageSum(const QString& label, TSumChannel channel, std::function<QString(double)> format);
    // "第 n 页" on the label; the page-count label "/ 共 m 页".
    void BindPageNumber(const QString& label);
    void SetPageCount(const QString& label);
    // Hand-fed rows: fill a line, clear the row labels for each blank row up to the page's end.
    // Each rendering starts the cursors again at page 1.
    void FeedRows(std::function<void(TLayoutPrint&, int row)> fill, std::function<void(TLayoutPrint&)> clear);

    // The prescription amount pass (QuickRepReci_1): Do_Amt summed per page of the plan; the
    // medicine total.
    double SumRecipePages();
    // The stock-in page-sum pass (trpt_c_stockin.cpp): In_Num and In_Amt over the plan's pages, the
    // totals and capital words into the labels of key "9", "10", "11" or "TJ".
    void SumInPages(const QString& key);
    // The invoice-list page-sum pass (trpt_c_invoice.cpp): quantity, net amount, tax and amount with
    // tax per page at full precision, the totals and capital words, the four subtotal labels bound.
    void SumInvoiceListPages();
    // Style 18's page-sum pass: quantity and amount per page, the totals and the capital-words total.
    void SumOutLinePages();

private:
    int& cursor(TSumChannel channel);
};

// ---- Prescriptions ("处方"), trpt_c_recipe.cpp ----

// The five prescription reports: 1 (styles 1 and 2), 3, 4, 5 and 6.
TReportDef RecipeLayout(int report);
// The sum of the record's fee items whose name contains the word, as printed (FormatAmt); no
// such item counts 0.
QString SumRecipeFee(const QString& feeWord, const QString& recordNo);
// The statement joining the two initial diagnoses with one blank ("||" on Firebird "FB", "+" on
// SQL Server); values: the record number and the unit.
QString RecipeDiagnosisSql(const QString& dbType);
void PrintRecipeStyle1(const PrintChoices& choices, const QString& baseSql, const QString& recordNo, const QString& style);
void PrintRecipeStyle3(const PrintChoices& choices, const QString& baseSql, const QString& recordNo);
void PrintRecipeStyle4(const PrintChoices& choices, const QString& baseSql, const QString& recordNo);
void PrintRecipeStyle5(const PrintChoices& choices, const QString& baseSql, const QString& recordNo);
void PrintRecipeStyle6(const PrintChoices& choices, const QString& baseSql, const QString& recordNo);

} // namespace printing
