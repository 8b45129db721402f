// The report centre's sales reports: their rows of the dispatch table.

#include "reports/rptrun.h"

namespace reports {

QList<ReportRow> SalesReports()
{
    return {};
}

} // namespace reports
