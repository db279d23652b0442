#include "core/heap_tuning.h"

#include "core/diagnostics.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvel {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
    if (mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes) == 0)
        qCWarning(lcCore) << "the heap settings were refused; freed memory goes back to the system at once";
#endif
}

} // namespace orvel
