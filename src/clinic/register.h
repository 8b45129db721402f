#pragma once

namespace clinic {
// Registers the clinic library's windows (case records, case templates) and fills its hooks.
void registerClinic();
} // namespace clinic
