#pragma once

namespace reports {
// Registers the reports library's windows and fills its hooks.
void registerReports();
} // namespace reports
