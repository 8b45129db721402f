#pragma once
// One run of the report centre's "预览/打印&P": the snapshot and its pieces, the report looked up
// in one dispatch table (name, right, shown in, the work-table batch, the statement, how it is
// shown), the layout run every printed report shares, and the frame that always gives the button
// back. The catalogue files (rptpurchasestock, rptsales, rptcustomerstaff, rptmoneywarehouse) each
// contribute their rows; the window (TBeginRpt_F) only reads its panel and calls RunReport.

#include <QList>
#include <QString>
#include <functional>

#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "printing/builders/statlayout.h"
#include "reports/rptpieces.h"

class QWidget;

namespace reports {

// A run: the panel, its pieces and what the catalogue needs of the window.
struct RptRun {
    RptSnapshot snap;
    RptPieces pieces;
    TSQLLang lang = SQLLang;  // the dialect the statements are written for
    QString goodsWord;        // SysPara.GoodsTitle, default "商品"
    QString sellerWord;       // SysPara.SellerTitle, default "业务员"
    QWidget* owner = nullptr; // the report centre (parent of what a report opens)
    // The report centre is closing: long runs stop at their next check.
    std::function<bool()> closing = [] { return false; };
    // Puts the focus on a panel control by its name ("eClient_ID", "eCo_Seller").
    std::function<void(const QString& control)> focus = [](const QString&) {};
};

// A row of the dispatch table. Names hold "{G}" for the goods word and "{S}" for the seller word.
struct ReportRow {
    QString name;
    QString right;    // checked before anything runs; empty: the routine called checks its own
    QString shownIn;  // the layout class, viewer or routine that shows it
    // The batch that empties and fills the report's work table, one transaction; empty: none.
    std::function<SaveBatch(const RptRun&)> fill;
    // The statement whose rows are shown; empty: the report is a routine of another library.
    std::function<SqlPiece(const RptRun&)> query;
    // Shows the report (through RunLayout for a layout); false: stopped (a warning, no rows, a
    // refusal of the routine called).
    std::function<bool(RptRun&, const ReportRow&)> show;
    // The statement's rows read another way that gives the same rows, values and order (in parts,
    // finished in code); false: the read failed (shown). Empty: the statement is read as it is.
    std::function<bool(const RptRun&, printing::TDataRows&)> read;
};

// Every report of mode 'A' that the button runs, in the catalogue's order.
const QList<ReportRow>& ReportTable();
// Rows put in front of the table for the life of the object (a test's own reports; the program
// adds none).
class ScopedReportRows {
public:
    explicit ScopedReportRows(QList<ReportRow> rows);
    ~ScopedReportRows();
    ScopedReportRows(const ScopedReportRows&) = delete;
    ScopedReportRows& operator=(const ScopedReportRows&) = delete;
};
// The name with the goods and seller words filled in.
QString ReportRowName(const ReportRow& row, const QString& goodsWord, const QString& sellerWord);
// The row named exactly so; nullptr when none.
const ReportRow* FindReport(const QString& name, const QString& goodsWord, const QString& sellerWord);

// The heading of a layout: unit, maker, report date, the period (the run's DateCaption unless
// given) and the store name panel's text (empty: "所有仓库").
printing::TStatHeading LayoutHeading(const RptRun& run, const QString& title, const QString& period);
printing::TStatHeading LayoutHeading(const RptRun& run, const QString& title);

// The rows a row's layout shows: its own read when it has one, else its statement's rows; false
// when the read failed (its error box shown).
bool ReadReportRows(const RptRun& run, const ReportRow& row, printing::TDataRows& rows);

// The layout run: the statement read (a failing query: its error box, false), progress 30, then
// printing::ShowStatLayout — no rows: "没有满足条件的记录！" and false; else the layout adjusted by
// before and previewed. The second form reads the row's rows through ReadReportRows.
bool RunLayout(const RptRun& run, const printing::TStatLayoutSpec& spec, const SqlPiece& statement,
               const printing::TStatHeading& heading, const std::function<void(printing::TLayoutPrint&)>& before = {});
bool RunLayout(const RptRun& run, const printing::TStatLayoutSpec& spec, const ReportRow& row,
               const printing::TStatHeading& heading, const std::function<void(printing::TLayoutPrint&)>& before = {});

// The dispatch: the row of the run's report name (none: nothing happens, false), its right (refused:
// false), its batch (failing: its error shown, false, nothing shown) and its show.
bool DispatchReport(RptRun& run);
// The same for a row in hand: its right, its batch and its show.
bool RunReportRow(RptRun& run, const ReportRow& row);

// The catalogue's rows, one function per catalogue file.
QList<ReportRow> PurchaseStockReports();
QList<ReportRow> SalesReports();
QList<ReportRow> CustomerStaffReports();
QList<ReportRow> MoneyWarehouseReports();
QList<ReportRow> StockFlowReports();

} // namespace reports
