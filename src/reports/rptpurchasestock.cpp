// The report centre's purchase and stock-list reports: their rows of the dispatch table.

#include "reports/rptrun.h"

namespace reports {

QList<ReportRow> PurchaseStockReports()
{
    return {};
}

} // namespace reports
