#include "util/DynamicArena.h"

#include <algorithm>
#include <cstdint>

struct DynamicArena::Block {
    Block* next;
    std::size_t size;
    alignas(std::max_align_t) unsigned char bytes[1];
};

DynamicArena* DynamicArena::open() {
    return new DynamicArena();
}

void DynamicArena::close() {
    // The holds counted while the parse ran become atomic ones, then the opener's own goes.
    holds.fetch_add(openHolds, std::memory_order_relaxed);
    openHolds = 0;
    isOpen = false;
    release();
}

DynamicArena::~DynamicArena() {
    while (blocks) {
        Block* next = blocks->next;
        ::operator delete(blocks);
        blocks = next;
    }
}

std::size_t DynamicArena::grow(std::size_t bytes, std::size_t align) {
    // Small documents stay small; big ones reach large blocks quickly, and few of them, since a
    // free walks them.
    nextCapacity = std::min<std::size_t>(nextCapacity * 2, std::size_t(4) << 20);
    const std::size_t size = std::max(nextCapacity, bytes + align);
    auto* block = static_cast<Block*>(::operator new(offsetof(Block, bytes) + size));
    block->next = blocks;
    block->size = size;
    blocks = block;
    current = block->bytes;
    capacity = size;
    used = 0;
    return 0; // the block's start is aligned for any type
}

bool DynamicArena::owns(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    for (const Block* b = blocks; b; b = b->next) {
        const auto start = reinterpret_cast<std::uintptr_t>(b->bytes);
        if (at >= start && at - start < b->size) return true;
    }
    return false;
}
