// The report centre's money and warehouse reports: their rows of the dispatch table.

#include "reports/rptrun.h"

namespace reports {

QList<ReportRow> MoneyWarehouseReports()
{
    return {};
}

} // namespace reports
