#pragma once

#include <cstdint>

namespace velorun::bench {

// Heap allocations of this process at the malloc level: the benchmark binary interposes
// malloc, calloc, realloc and the aligned forms (so the libraries' own allocations count,
// Bullet's among them: its allocator hooks are the game's BulletAllocator, which takes
// blocks from malloc when its free lists are empty) and replaces the global operator new.
// The game never sees the counter.
class AllocationCounter {
  public:
    static void install();
    // Every allocation: malloc level and operator new.
    static std::uint64_t count();
    static std::uint64_t bytes();
    // Those made through operator new, and Bullet's (blocks its allocator took from the heap).
    static std::uint64_t newCount();
    static std::uint64_t bulletCount();
    // With VELORUN_BENCH_ALLOC_TRACE set, every allocation made while tracing is on prints
    // its call stack to stderr (to find where a steady frame allocates).
    static void setTracing(bool on);
};

}  // namespace velorun::bench
