#pragma once

#include <cstddef>
#include <cstdint>

namespace velorun {

// Bullet's memory, through its allocator hooks (btAlignedAllocSetCustomAligned): blocks up
// to kLargestPooled bytes come from free lists by power-of-two size, and a freed block goes
// back to its list, so a body taken out of the world and put back, a contact manifold or an
// array that grows back to a size it had reuse memory instead of calling malloc mid-race.
// reserve() fills the lists at a scene's start, so steady frames find a block ready.
// Bullet's hooks are process-wide function pointers without a context, so the lists are
// too; they are installed before main and live for the whole run.
class BulletAllocator {
  public:
    static constexpr std::size_t kSmallestBlock = 16;
    static constexpr std::size_t kLargestPooled = std::size_t(1) << 19;

    // Every list holds at least its share of free blocks afterwards (they stay once made).
    static void reserve();
    // Blocks taken from the heap so far (none while the lists have blocks to give).
    static std::uint64_t heapAllocations();
    // True once the hooks are in (before main).
    static bool installed();
};

}  // namespace velorun
