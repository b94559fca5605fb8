/*
 * Checks the seeded generator and the Perlin noise function by drawing many values and testing the
 * properties callers rely on. The generator tests build a Random from a fixed seed, so a failure
 * repeats exactly, and look at replay, range ends, coverage and evenness. Integer ranges exclude
 * their maximum, while float ranges may return either end. The noise tests call a static function
 * that needs no seed, and look at bounds, smoothness and odd inputs.
 */
#include "platform/PerlinNoise.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace velorun {
namespace {

constexpr int kDraws = 20000;

std::vector<std::uint32_t> firstOutputs(Random& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.next());
    return out;
}

TEST(RandomTest, SameSeedReplaysSameSequence) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(firstOutputs(a, 1000), firstOutputs(b, 1000));

    // Fresh generators are needed here, because a and b have already moved 1000 draws along.
    Random c(1235);
    Random d(1234);
    EXPECT_NE(firstOutputs(c, 16), firstOutputs(d, 16));

    // Reseeding restarts the sequence.
    Random e(77);
    const auto first = firstOutputs(e, 8);
    e.seed(77);
    EXPECT_EQ(firstOutputs(e, 8), first);
}

// Recorded runs replay only while these stay fixed on every platform and compiler.
TEST(RandomTest, SequenceIsPinned) {
    Random random(42);
    EXPECT_EQ(firstOutputs(random, 3),
              (std::vector<std::uint32_t>{0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu}));
}

TEST(RandomTest, IntRangeStaysInsideAndCoversEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // The widest case holds 10 values, so 20000 draws give about 2000 per value and a gap means a
    // value cannot be reached.
    const Case cases[] = {{0, 1}, {-3, 3}, {0, 10}, {100, 107}, {-50, -45}};
    Random random(9);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The asserts above keep v inside the range, so the count of distinct values proves
        // coverage: {-3, 3} must give 6, from -3 to 2.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, IntRangeEmptyOrReversedReturnsMin) {
    Random random(5);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 3), 5);
    // The extreme reversed pair catches code that subtracts the bounds as int before comparing
    // them.
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, IntRangeHandlesTheFullIntSpan) {
    Random random(6);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, which does not fit in an int, so the width has to be computed in
        // a wider or unsigned type.
        const int v = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsUniform) {
    constexpr int kBuckets = 10;
    constexpr int kSamples = 100000;
    // Each bucket expects 10000 hits and may be off by 500. The standard deviation is about 95, so
    // an even generator passes with ample room.
    constexpr double kTolerance = 0.05;
    Random random(11);
    std::vector<int> counts(kBuckets, 0);
    for (int i = 0; i < kSamples; ++i) ++counts[random.range(0, kBuckets)];
    const double expected = static_cast<double>(kSamples) / kBuckets;
    for (int count : counts) EXPECT_NEAR(count, expected, expected * kTolerance);
}

TEST(RandomTest, FloatRangeAndValueStayInsideTheirBounds) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {10.0f, 10.5f}, {3.0f, -3.0f}, {7.0f, 7.0f}};
    Random random(21);
    for (const Case& c : cases) {
        // Reversed float bounds are accepted and span the same interval, unlike reversed int
        // bounds, which return min.
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        double sum = 0.0;
        for (int i = 0; i < kDraws; ++i) {
            const float v = random.range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean must sit near the midpoint: for -2.5 to 2.5 that is 0 within 0.1. The 1e-6
        // leaves room for rounding when both bounds are 7.
        EXPECT_NEAR(sum / kDraws, (lo + hi) / 2.0, (hi - lo) * 0.02 + 1e-6);
    }
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(PerlinNoiseTest, ValuesStayInUnitRangeAndSpreadAcrossIt) {
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = -200; i < 200; ++i) {
        for (int j = -200; j < 200; ++j) {
            const float v = PerlinNoise::sample(i * 0.137f, j * 0.173f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoiseTest, IsDeterministicAndNeutralOnTheLattice) {
    EXPECT_EQ(PerlinNoise::sample(3.7f, -12.25f), PerlinNoise::sample(3.7f, -12.25f));
    for (int i = -5; i <= 5; ++i) {
        // Whole-number coordinates are lattice points, where gradient noise is zero, and zero maps
        // to the middle of the 0 to 1 range.
        EXPECT_FLOAT_EQ(PerlinNoise::sample(static_cast<float>(i), 2.0f * i), 0.5f);
    }
    std::set<float> distinct;
    // The offset inside the cell stays the same, so differing values must come from the cells' own
    // gradients.
    for (int i = 0; i < 16; ++i) distinct.insert(PerlinNoise::sample(i + 0.3f, 0.7f));
    EXPECT_GT(distinct.size(), 4u);  // neighbouring cells differ
}

TEST(PerlinNoiseTest, IsSmooth) {
    // The gradients are bounded, so a small step changes the value by a bounded amount.
    constexpr float kStep = 1e-3f;
    constexpr float kMaxSlope = 2.0f;
    for (int i = 0; i < 2000; ++i) {
        const float x = -40.0f + i * 0.0391f;
        const float y = 17.0f - i * 0.0217f;
        const float here = PerlinNoise::sample(x, y);
        EXPECT_LE(std::fabs(PerlinNoise::sample(x + kStep, y) - here), kMaxSlope * kStep);
        EXPECT_LE(std::fabs(PerlinNoise::sample(x, y + kStep) - here), kMaxSlope * kStep);
    }
}

TEST(PerlinNoiseTest, OddInputsGiveValuesInRange) {
    // 1e30 is beyond any built-in integer type, so a plain cast to a cell index would be
    // undefined. NaN and the infinities have no cell at all.
    const float inputs[] = {1e9f, -1e9f, 1e30f, -0.0f, NAN, INFINITY, -INFINITY};
    for (float x : inputs) {
        const float v = PerlinNoise::sample(x, 0.25f);
        // A NaN result fails too, since both comparisons are then false.
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << x;
    }
}

}  // namespace
}  // namespace velorun
