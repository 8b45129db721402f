#pragma once
// Start-up registration of the tools: the calculators, the manual window and the navigator.

namespace shared {
void registerToolWindows();
} // namespace shared
