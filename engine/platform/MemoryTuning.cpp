#include "platform/MemoryTuning.h"

// Included before the glibc test below: __GLIBC__ is only defined once a C library header is in.
#if defined(__linux__)
#include <malloc.h>
#endif

namespace MemoryTuning {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB come from the heap and go back to its free lists, so a frame's buffers
    // reuse the pages of the last frame's; the heap top is given back only past 128 MiB free.
    // Larger blocks (decoded sounds, big bitmaps) keep their own mappings and leave when freed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // The heap grows in 4 MiB steps: in small ones, a frame's buffers grow and shrink it dozens
    // of times a frame.
    mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    // Small blocks are merged when freed rather than parked for a later sweep: freeing a big tree
    // (a chart, a screen) would otherwise leave that sweep to the next allocation, inside the
    // next load. The per-thread caches still serve small blocks without locking.
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace MemoryTuning
