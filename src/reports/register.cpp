#include "reports/register.h"

#include "core/hooks/reports.h"
#include "reports/gsprecords.h"
#include "reports/gspviewers.h"

namespace reports {

// The result-grid family is a base: its members register themselves with their libraries.
void registerReports()
{
    registerGspViewers();
    hooks::reports::BuildGspRecordReport.set(&BuildGspRecordReport);
}

} // namespace reports
