#pragma once
// Allocator settings for a program that draws frames and loads big trees: memory freed is kept for
// reuse instead of being handed back to the system and mapped again (without it the GL driver's
// per-frame buffers cost page faults and break calls on every frame), and small blocks are merged
// as they are freed. Call once at start-up.

namespace MemoryTuning {

void keepFreedMemory();

} // namespace MemoryTuning
