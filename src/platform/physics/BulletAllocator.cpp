#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace velorun {

namespace {

constexpr std::size_t kClasses = 16;  // 16 B .. 512 KB
constexpr std::size_t kHeader = 16;   // keeps Bullet's 16-byte alignment
constexpr std::uint32_t kUnpooled = 0xffffffffU;
// Free blocks each list holds after reserve(): many small ones (proxies, tree nodes,
// manifolds), fewer of the sizes only growing arrays ask for (the pair cache of a busy
// stage passes 64 KB).
constexpr std::array<std::size_t, kClasses> kReserved = {256, 256, 256, 128, 64, 32, 16, 8,
                                                         8,   4,   4,   4,   2,  2,  2,  1};

struct FreeBlock {
    FreeBlock* next;
};

// Sits before every block handed out.
struct alignas(kHeader) Header {
    std::uint32_t sizeClass;
    void* base;  // what the heap returned (unpooled aligned blocks only)
};
static_assert(sizeof(Header) == kHeader);
static_assert(BulletAllocator::kSmallestBlock << (kClasses - 1) == BulletAllocator::kLargestPooled);

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    std::array<std::size_t, kClasses> count{};
    std::atomic<std::uint64_t> heapAllocations{0};
};

// Never destroyed: Bullet may free a block after static destructors have run.
Lists& lists() {
    static Lists* l = new Lists();
    return *l;
}

std::size_t blockSize(std::size_t sizeClass) {
    return BulletAllocator::kSmallestBlock << sizeClass;
}

std::size_t classFor(std::size_t size) {
    std::size_t c = 0;
    while (c < kClasses && blockSize(c) < size) ++c;
    return c;
}

void* fromHeap(std::size_t sizeClass) {
    lists().heapAllocations.fetch_add(1, std::memory_order_relaxed);
    auto* header = static_cast<Header*>(std::malloc(kHeader + blockSize(sizeClass)));
    if (!header) return nullptr;
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    header->base = header;
    return header + 1;
}

void* allocate(std::size_t size, int alignment) {
    if (alignment > static_cast<int>(kHeader)) {
        // Not asked for by Bullet today; served straight from the heap, aligned.
        lists().heapAllocations.fetch_add(1, std::memory_order_relaxed);
        const auto align = static_cast<std::size_t>(alignment);
        auto* base = static_cast<char*>(std::malloc(size + align + kHeader));
        if (!base) return nullptr;
        const auto address = reinterpret_cast<std::uintptr_t>(base + kHeader);
        char* block = base + kHeader + (align - address % align) % align;
        auto* header = reinterpret_cast<Header*>(block) - 1;
        header->sizeClass = kUnpooled;
        header->base = base;
        return block;
    }
    const std::size_t c = classFor(size);
    if (c == kClasses) {
        lists().heapAllocations.fetch_add(1, std::memory_order_relaxed);
        auto* header = static_cast<Header*>(std::malloc(kHeader + size));
        if (!header) return nullptr;
        header->sizeClass = kUnpooled;
        header->base = header;
        return header + 1;
    }
    Lists& l = lists();
    {
        std::lock_guard lock(l.mutex);
        if (FreeBlock* b = l.free[c]) {
            l.free[c] = b->next;
            --l.count[c];
            return b;
        }
    }
    return fromHeap(c);
}

void release(void* p) {
    if (!p) return;
    Header* header = static_cast<Header*>(p) - 1;
    if (header->sizeClass == kUnpooled) {
        std::free(header->base);
        return;
    }
    Lists& l = lists();
    std::lock_guard lock(l.mutex);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = l.free[header->sizeClass];
    l.free[header->sizeClass] = b;
    ++l.count[header->sizeClass];
}

// Plain Bullet allocations take the same path at Bullet's own 16-byte alignment.
void* allocatePlain(std::size_t size) {
    return allocate(size, static_cast<int>(kHeader));
}

bool install() {
    btAlignedAllocSetCustomAligned(allocate, release);
    btAlignedAllocSetCustom(allocatePlain, release);
    return true;
}

// Before main, so every Bullet block ever made carries a header.
const bool kInstalledAtStart = install();

}  // namespace

void BulletAllocator::reserve() {
    Lists& l = lists();
    for (std::size_t c = 0; c < kClasses; ++c) {
        std::size_t have = 0;
        {
            std::lock_guard lock(l.mutex);
            have = l.count[c];
        }
        for (; have < kReserved[c]; ++have) {
            void* block = fromHeap(c);
            if (!block) return;
            release(block);
        }
    }
}

std::uint64_t BulletAllocator::heapAllocations() {
    return lists().heapAllocations.load(std::memory_order_relaxed);
}

bool BulletAllocator::installed() {
    return kInstalledAtStart;
}

}  // namespace velorun
