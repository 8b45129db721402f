#include "reports/register.h"

namespace reports {

// The result-grid family is a base: its members register themselves with their libraries.
void registerReports() {}

} // namespace reports
