#pragma once

namespace finance {
// Registers the finance library's windows and fills its hooks.
void registerFinance();
} // namespace finance
