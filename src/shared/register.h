#pragma once
// Start-up registration of the shared library: its windows in the form registry, its routines on
// their hooks (core/hooks/shared.h).

namespace shared {
void registerShared();
} // namespace shared
