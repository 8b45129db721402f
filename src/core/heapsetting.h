#pragma once

namespace core {

// Keeps the process heap mapped between large allocations. Qt's PDF writer takes two 16 MB
// buffers for every page it compresses; with glibc's defaults the heap is grown for them and
// trimmed back after each page, which costs more than drawing the page. Called once at start.
void KeepHeapMapped();

// Loads the local time zone once. With TZ unset, glibc looks at /etc/localtime again for every
// local time it converts, and Qt converts each timestamp a query returns to local time: 225,000
// lot dates took over a second. TZ=":/etc/localtime" names the same zone, read once; a TZ the
// user set is kept. Called once at start, before any thread runs.
void LoadLocalZoneOnce();

} // namespace core
