#pragma once
// Where a parse puts its tree's arrays: their shared handles and their elements are handed out in
// order from a few large blocks, so a chart's tens of thousands of small arrays cost no allocation
// each and lie in memory in the order they are read. Nothing is given back to the blocks; they go
// once the parse is over and the last holder of an arena-backed array is gone, on whatever thread.
//
// While the parse runs only its thread sees the arena, so holds are counted without atomics; after
// close() the count is atomic and new memory (an array that grows later) comes from the heap.
//
//   DynamicArena* arena = DynamicArena::open();
//   auto list = std::allocate_shared<DynamicArray>(DynamicAllocator<Dynamic>(arena), ...);
//   arena->close(); // the opener's hold; the arena lives on while `list` does

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

class DynamicArena {
public:
    static DynamicArena* open();
    DynamicArena(const DynamicArena&) = delete;
    DynamicArena& operator=(const DynamicArena&) = delete;

    // Gives back the opener's hold; from here on the arena's memory is only read and freed.
    void close();

    void* take(std::size_t bytes, std::size_t align) {
        if (!isOpen || align > alignof(std::max_align_t))
            return ::operator new(bytes, std::align_val_t(align));
        std::size_t at = (used + align - 1) & ~(align - 1);
        if (at + bytes > capacity) at = grow(bytes, align);
        used = at + bytes;
        return current + at;
    }
    void give(void* p, std::size_t align) {
        if (!owns(p)) ::operator delete(p, std::align_val_t(align));
    }

    void retain() {
        if (isOpen)
            ++openHolds;
        else
            holds.fetch_add(1, std::memory_order_relaxed);
    }
    void release() {
        if (isOpen)
            --openHolds;
        else if (holds.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    struct Block;
    DynamicArena() = default;
    ~DynamicArena();
    // Starts a new block with room for `bytes`; returns the aligned offset in it.
    std::size_t grow(std::size_t bytes, std::size_t align);
    bool owns(const void* p) const;

    Block* blocks = nullptr;
    unsigned char* current = nullptr;
    std::size_t used = 0, capacity = 0, nextCapacity = 2048;
    bool isOpen = true;
    long openHolds = 0;
    std::atomic<long> holds{1};
};

// A container allocator drawing on an arena, or on the heap when it has none (the default). Every
// copy holds the arena, so a list moved out of an arena-backed array keeps its memory valid. A copy
// of a container goes to the heap: a copied or cloned value does not keep a parse's blocks alive.
template <typename T>
class DynamicAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    DynamicAllocator() noexcept = default;
    explicit DynamicAllocator(DynamicArena* a) noexcept : arena(a) { hold(); }
    DynamicAllocator(const DynamicAllocator& other) noexcept : arena(other.arena) { hold(); }
    template <typename U>
    DynamicAllocator(const DynamicAllocator<U>& other) noexcept : arena(other.source()) {
        hold();
    }
    DynamicAllocator& operator=(const DynamicAllocator& other) noexcept {
        if (other.arena) other.arena->retain();
        if (arena) arena->release();
        arena = other.arena;
        return *this;
    }
    ~DynamicAllocator() {
        if (arena) arena->release();
    }

    T* allocate(std::size_t n) {
        if (!arena) return std::allocator<T>().allocate(n);
        return static_cast<T*>(arena->take(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (!arena)
            std::allocator<T>().deallocate(p, n);
        else
            arena->give(p, alignof(T));
    }
    DynamicAllocator select_on_container_copy_construction() const { return DynamicAllocator(); }

    DynamicArena* source() const { return arena; }
    template <typename U>
    bool operator==(const DynamicAllocator<U>& other) const {
        return arena == other.source();
    }

private:
    void hold() {
        if (arena) arena->retain();
    }
    DynamicArena* arena = nullptr;
};
