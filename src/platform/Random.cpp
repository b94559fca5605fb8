/*
 * Steps one 64-bit state per draw, and next() scrambles its old value into 32 bits; below() scales
 * those to an integer and value() to a fraction, on which the two range() overloads build. Results
 * depend on the order of calls as well as the seed, and below() may draw more than once.
 */
#include "platform/Random.h"

#include <cmath>
#include <random>

namespace velorun {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;  // fixed stream, must be odd
constexpr int kFloatBits = 24;  // a float's mantissa holds exactly this many bits
constexpr std::uint32_t kFloatSteps = (1u << kFloatBits) - 1u;

}  // namespace

std::uint32_t Random::entropySeed() {
    std::random_device device;
    return device();
}

void Random::seed(std::uint32_t seedValue) {
    // The reference PCG seeding: step, add the seed, step.
    state_ = 0;
    next();
    state_ += seedValue;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // At rotation 0 the left shift would be 32, which is undefined; the mask makes it 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::below(std::uint32_t bound) {
    std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 10 it is 6, so low halves 0 to 5 are redrawn and each
        // result keeps equally many draws. It is less than bound, so the division can be skipped
        // when low >= bound.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps a span wider than int, such as INT_MIN to INT_MAX, from
    // overflowing.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

float Random::range(float min, float maxInclusive) {
    return std::lerp(min, maxInclusive, value());
}

float Random::value() {
    // The top 24 bits convert to float exactly; dividing by 2^24 - 1 lets the largest draw give
    // exactly 1.
    const std::uint32_t steps = next() >> (32 - kFloatBits);
    return static_cast<float>(steps) / static_cast<float>(kFloatSteps);
}

}  // namespace velorun
