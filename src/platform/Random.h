#pragma once

#include <cstdint>

namespace velorun {

// A small seedable generator (PCG32, XSH-RR output). The sequence for a seed is fixed by this
// code alone, not by the standard library, so a seed replays the same run on every platform.
class Random {
  public:
    static constexpr std::uint32_t defaultSeed = 0x5EED1234u;

    explicit Random(std::uint32_t seedValue = defaultSeed) { seed(seedValue); }

    // A seed from the operating system, for runs that are not meant to be replayed.
    static std::uint32_t entropySeed();

    void seed(std::uint32_t seedValue);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform real between the bounds, both included (either order).
    float range(float min, float maxInclusive);
    // Uniform real in [0, 1], both ends included.
    float value();

    // Next raw 32-bit output.
    std::uint32_t next();

    // The whole generator state: a run picked up from here draws the same numbers.
    std::uint64_t state() const { return state_; }
    void setState(std::uint64_t state) { state_ = state; }

  private:
    // Unbiased integer in [0, bound) for bound > 0 (Lemire's multiply-and-reject).
    std::uint32_t below(std::uint32_t bound);

    std::uint64_t state_ = 0;
};

}  // namespace velorun
