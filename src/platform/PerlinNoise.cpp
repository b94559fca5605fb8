#include "platform/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace velorun {

namespace {

constexpr int kPeriod = 256;
constexpr int kMask = kPeriod - 1;
constexpr std::uint32_t kTableSeed = 0x9E3779B9u;
constexpr double kNeutral = 0.5;

// The lattice permutation, shuffled once at compile time from a fixed seed and doubled so a
// corner's hash never needs a wrap.
constexpr std::array<std::uint8_t, 2 * kPeriod> makePermutation() {
    std::array<std::uint8_t, kPeriod> table{};
    for (int i = 0; i < kPeriod; ++i) table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = kTableSeed;
    for (int i = kPeriod - 1; i > 0; --i) {
        // xorshift32 is plenty for picking a fixed shuffle.
        state ^= state << 13u;
        state ^= state >> 17u;
        state ^= state << 5u;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    std::array<std::uint8_t, 2 * kPeriod> doubled{};
    for (int i = 0; i < 2 * kPeriod; ++i) doubled[i] = table[i & kMask];
    return doubled;
}

constexpr auto kPermutation = makePermutation();

double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double lerp(double a, double b, double t) {
    return a + t * (b - a);
}

// Dot product of the offset with one of eight gradients (axes and diagonals).
double gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Splits a coordinate into its lattice cell (0..255) and the offset inside it, folding the
// input into one period first so huge or negative values stay well defined.
void split(double v, int& cell, double& offset) {
    const double folded = v - kPeriod * std::floor(v / kPeriod);
    const double base = std::floor(folded);
    cell = static_cast<int>(base) & kMask;
    offset = folded - base;
}

}  // namespace

float PerlinNoise::sample(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return static_cast<float>(kNeutral);
    int xi = 0;
    int yi = 0;
    double xf = 0.0;
    double yf = 0.0;
    split(x, xi, xf);
    split(y, yi, yf);

    const int a = kPermutation[xi] + yi;
    const int b = kPermutation[xi + 1] + yi;
    const double u = fade(xf);
    const double v = fade(yf);
    const double bottom =
        lerp(gradient(kPermutation[a], xf, yf), gradient(kPermutation[b], xf - 1.0, yf), u);
    const double top = lerp(gradient(kPermutation[a + 1], xf, yf - 1.0),
                            gradient(kPermutation[b + 1], xf - 1.0, yf - 1.0), u);
    const double noise = lerp(bottom, top, v);  // in [-1, 1]
    return static_cast<float>(std::clamp(kNeutral + kNeutral * noise, 0.0, 1.0));
}

}  // namespace velorun
