// The report centre's customer and staff reports: their rows of the dispatch table.

#include "reports/rptrun.h"

namespace reports {

QList<ReportRow> CustomerStaffReports()
{
    return {};
}

} // namespace reports
