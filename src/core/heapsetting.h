#pragma once

namespace core {

// Keeps the process heap mapped between large allocations. Qt's PDF writer takes two 16 MB
// buffers for every page it compresses; with glibc's defaults the heap is grown for them and
// trimmed back after each page, which costs more than drawing the page. Called once at start.
void KeepHeapMapped();

} // namespace core
