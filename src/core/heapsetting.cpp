#include "core/heapsetting.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace core {

void KeepHeapMapped()
{
#if defined(__GLIBC__)
    // Buffers up to 32 MB come from the heap (not a mapping of their own each time), and the heap
    // is given back to the system only when 128 MB lie free at its top.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

void LoadLocalZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace core
