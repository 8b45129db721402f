#include "reports/register.h"

#include "reports/tbeginrpt_f.h"

namespace reports {

// The result-grid family is a base: its members register themselves with their libraries.
void registerReports()
{
    declareReportCentre();
}

} // namespace reports
