#pragma once

#include <cstdint>
#include <limits>

namespace velorun {

// A slot index plus the generation it was issued with: a freed and reused slot
// carries a new generation, so an old handle never resolves to a new object.
struct Handle {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool valid() const { return index != kNone; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace velorun
