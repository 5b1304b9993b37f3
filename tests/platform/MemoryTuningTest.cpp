#include "platform/MemoryTuning.h"

#include <gtest/gtest.h>
#include <vector>

#if defined(__linux__)
#include <malloc.h>
#endif

#if defined(__GLIBC__)
// The settings must reach the allocator: once they are in, small blocks are merged as they are
// freed instead of being parked for a later sweep (which the next big free would pay for).
TEST(MemoryTuningTest, FreedSmallBlocksAreMergedAtOnce) {
    MemoryTuning::keepFreedMemory();
    // Other threads' heaps may still hold blocks parked before the setting (earlier tests' workers):
    // only what this test frees counts.
    const size_t parkedBefore = mallinfo2().fsmblks;
    std::vector<void*> blocks;
    // Well past the per-thread cache, which holds a few blocks of each size.
    for (int i = 0; i < 2000; ++i) blocks.push_back(::operator new(48));
    for (void* block : blocks) ::operator delete(block);
    EXPECT_LE(mallinfo2().fsmblks, parkedBefore);
}
#endif
