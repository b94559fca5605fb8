#pragma once

#include <cstdint>

namespace velorun::bench {

// Heap allocations made through the global operator new of this binary (the
// benchmark replaces it; the game never sees the counter).
class AllocationCounter {
  public:
    static std::uint64_t count();
    static std::uint64_t bytes();
};

}  // namespace velorun::bench
