#include "core/heap_tuning.h"

#include "core/diagnostics.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvel {

void KeepFreedHeapForReuse() {
#if defined(__GLIBC__)
    // Setting the trim threshold also stops the library from raising its
    // threshold for mapping blocks of their own: a grid's row headers over a
    // million rows (8 MB) would then be mapped, touched page by page and
    // unmapped at each open. Blocks up to the kept size come from the heap.
    if (mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes) == 0 || mallopt(M_MMAP_THRESHOLD, kKeptHeapBytes) == 0)
        qCWarning(lcCore) << "the heap settings were refused; freed memory goes back to the system at once";
#endif
}

} // namespace orvel
