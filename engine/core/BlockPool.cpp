#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_ASAN 1
#endif
#endif
#ifdef ENGINE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kGranule = 32;  // keeps every block aligned for any scalar type
constexpr std::size_t kClasses = 128;  // up to 4 KiB: skills and effects with their components
constexpr std::size_t kLargest = kGranule * kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;  // main-thread use in practice; a worker thread freeing a task is still safe
    FreeBlock* head[kClasses] = {};
    std::size_t spare = 0;
};

// Never destroyed: objects in static storage may free blocks at exit.
Lists& L() {
    static auto* l = new Lists();
    return *l;
}

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes <= kLargest) {
        const std::size_t k = ClassOf(bytes);
        Lists& l = L();
        {
            std::lock_guard g(l.lock);
            if (FreeBlock* b = l.head[k]) {
                POOL_UNPOISON(b, (k + 1) * kGranule);
                l.head[k] = b->next;
                --l.spare;
                return b;
            }
        }
        return ::operator new((k + 1) * kGranule);
    }
    return ::operator new(bytes);
}

void BlockPool::Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes <= kLargest) {
        const std::size_t k = ClassOf(bytes);
        Lists& l = L();
        std::lock_guard g(l.lock);
        auto* b = static_cast<FreeBlock*>(p);
        b->next = l.head[k];
        l.head[k] = b;
        ++l.spare;
        // A stale pointer touching a recycled block past its link is still reported.
        POOL_POISON(reinterpret_cast<char*>(p) + sizeof(FreeBlock), (k + 1) * kGranule - sizeof(FreeBlock));
        return;
    }
    ::operator delete(p);
}

void BlockPool::Reserve(std::size_t bytes, std::size_t count) {
    if (bytes > kLargest) return;
    const std::size_t k = ClassOf(bytes);
    Lists& l = L();
    std::size_t have = 0;
    {
        std::lock_guard g(l.lock);
        for (FreeBlock* b = l.head[k]; b && have < count; b = b->next) ++have;
    }
    for (; have < count; ++have) Free(::operator new((k + 1) * kGranule), bytes);
}

std::size_t BlockPool::SpareBlocks() {
    Lists& l = L();
    std::lock_guard g(l.lock);
    return l.spare;
}

}  // namespace engine
