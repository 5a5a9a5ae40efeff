#include "app/root/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fd {

void ApplyHeapSettings() {
#if defined(__GLIBC__)
    // One heap for all threads. The workers read the server's answers and make the city's models
    // while the main thread makes their views: with a heap per thread, what one thread frees
    // (a parsed answer) cannot take what another allocates next, and a large city's resident
    // memory grows by the difference.
    mallopt(M_ARENA_MAX, 1);
    // Blocks of 128 KB and more (the map answers' texts, their parsed documents' arrays, the
    // grids of a sector) always get pages of their own, given back when freed. By default glibc
    // raises this bound to the largest such block freed so far, and from then on the load's
    // large temporary buffers come from the heap, where they leave holes that the small blocks
    // of the models and views made after them only partly fill: 3 MB of a city of 16,000 map
    // objects, 10 MB of one of 52,000. Fixing the bound also keeps the heap's trim threshold at
    // its default, so free space at the top goes back as it is freed.
    constexpr int kMmapThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

}  // namespace fd
