#pragma once

namespace printing {
// Fills the core's preview hook with the preview window over the engine's prepared pages.
void registerPrinting();
} // namespace printing
