#pragma once
// Recycled memory blocks for the small objects a battle frame keeps making and dropping (tween
// states, tween values, routine frames and their bookkeeping). Freed blocks go to a free list of
// their size class and are handed out again, so a steady frame costs no heap allocation once the
// lists have filled. Blocks above the largest class come from the heap as usual.
//
// Under AddressSanitizer a block on a free list is poisoned, so a stale pointer is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class BlockPool {
public:
    static void* Allocate(std::size_t bytes);
    // `bytes` must be the size given to Allocate.
    static void Free(void* p, std::size_t bytes) noexcept;
    // Tops up the free list of the size class of `bytes` to at least `count` blocks, so that many
    // live at once cost no heap allocation later (warmed before play). No-op above the largest class.
    static void Reserve(std::size_t bytes, std::size_t count);
    // Blocks waiting on the free lists (for tests and benchmarks).
    static std::size_t SpareBlocks();
};

// Base for classes whose instances live in the pool (class-level new/delete).
struct PooledObject {
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); }
};

// A standard allocator over the pool, for node containers.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose storage is recycled: for the lists each new object fills again.
template <typename T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
