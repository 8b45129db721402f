/*
 * Takes a run from a report name to a shown layout. The name is matched against the rows gathered
 * from the catalogue functions, and the row found drives the rest: its right is checked, its batch
 * fills the work table, and its show function is called. A show function normally comes back here
 * through RunLayout, which reads the rows and passes them on to the print layout. A step that
 * fails returns false, and the steps after it do not run.
 */
#include "reports/rptrun.h"

#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "printing/builders/builderframe.h"

namespace reports {

const QList<ReportRow>& ReportTable()
{
    // Built on the first call and const from then on, so a pointer FindReport returns into it
    // stays valid until the program ends.
    static const QList<ReportRow> table = [] {
        QList<ReportRow> rows;
        rows << PurchaseStockReports() << SalesReports() << CustomerStaffReports() << MoneyWarehouseReports();
        rows << StockFlowReports();
        return rows;
    }();
    return table;
}

namespace {
QList<ReportRow>& addedRows()
{
    static QList<ReportRow> rows;
    return rows;
}
} // namespace

// Replaces the list instead of adding to it, and the destructor empties it, so only one such
// object should live at a time. Pointers FindReport gave into these rows end with it.
ScopedReportRows::ScopedReportRows(QList<ReportRow> rows) { addedRows() = std::move(rows); }

ScopedReportRows::~ScopedReportRows() { addedRows().clear(); }

QString ReportRowName(const ReportRow& row, const QString& goodsWord, const QString& sellerWord)
{
    // A copy, because replace edits the string in place and the row must keep its marks. With the
    // goods word "商品", "{G}销售排行榜" becomes "商品销售排行榜".
    QString name = row.name;
    return name.replace(QLatin1String("{G}"), goodsWord).replace(QLatin1String("{S}"), sellerWord);
}

const ReportRow* FindReport(const QString& name, const QString& goodsWord, const QString& sellerWord)
{
    // Searched first, so an added row hides a table row of the same name.
    for (const ReportRow& row : addedRows())
        if (ReportRowName(row, goodsWord, sellerWord) == name)
            return &row;
    for (const ReportRow& row : ReportTable())
        if (ReportRowName(row, goodsWord, sellerWord) == name)
            return &row;
    return nullptr;
}

printing::TStatHeading LayoutHeading(const RptRun& run, const QString& title, const QString& period)
{
    return printing::StatHeading(title, run.snap.unitName, period, run.snap.store.name, run.snap.maker,
                                 run.snap.reportDate);
}

printing::TStatHeading LayoutHeading(const RptRun& run, const QString& title)
{
    return LayoutHeading(run, title, run.pieces.dateCaption);
}

namespace {

bool showRows(const printing::TStatLayoutSpec& spec, printing::TDataRows&& rows, const printing::TStatHeading& heading,
              const std::function<void(printing::TLayoutPrint&)>& before)
{
    TDBVarProgress::StepBusy(30);
    return printing::ShowStatLayout(spec, std::move(rows), heading, before) != nullptr;
}

} // namespace

bool ReadReportRows(const RptRun& run, const ReportRow& row, printing::TDataRows& rows)
{
    if (row.read)
        return row.read(run, rows);
    const SqlPiece statement = row.query(run);
    return printing::ReadRows(statement.text, statement.values, rows);
}

bool RunLayout(const RptRun& run, const printing::TStatLayoutSpec& spec, const SqlPiece& statement,
               const printing::TStatHeading& heading, const std::function<void(printing::TLayoutPrint&)>& before)
{
    printing::TDataRows rows;
    return printing::ReadRows(statement.text, statement.values, rows) && showRows(spec, std::move(rows), heading, before);
}

bool RunLayout(const RptRun& run, const printing::TStatLayoutSpec& spec, const ReportRow& row,
               const printing::TStatHeading& heading, const std::function<void(printing::TLayoutPrint&)>& before)
{
    printing::TDataRows rows;
    return ReadReportRows(run, row, rows) && showRows(spec, std::move(rows), heading, before);
}

bool DispatchReport(RptRun& run)
{
    const ReportRow* row = FindReport(run.snap.reportName, run.goodsWord, run.sellerWord);
    return row && RunReportRow(run, *row);
}

bool RunReportRow(RptRun& run, const ReportRow& row)
{
    // Checked before the batch, so a refused user leaves the work table as it was.
    if (!row.right.isEmpty() && !TDBVarUnit::HasRight(row.right))
        return false;
    // A batch that fails stops the run with its error: showing what the work table then held
    // would print another run's rows (or none) under this run's heading.
    if (row.fill && !TMVarsSql::ExecSaveBatch(row.fill(run)))
        return false;
    return row.show ? row.show(run, row) : false;
}

} // namespace reports
