/*
 * Makes the next smaller level of a tightly packed image with four bytes per texel. halve() sizes
 * the output and picks the method: a plain average of 2 x 2 blocks when both sides are even,
 * otherwise a bilinear sample at the centre of each new texel. Both methods write straight into
 * the caller's resized buffer.
 */
#include "platform/render/TextureMipmaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velorun {

namespace {

constexpr int kChannels = 4;

struct Tap {
    int first;
    int second;
    float weight;  // of the second
};

// Where a linear sample at the centre of `index` of `count` new texels falls among `size`.
Tap tapFor(int index, int count, int size) {
    // Going from 5 texels to 2, index 0 falls at 0.75 (texels 0 and 1, weight 0.75) and index 1 at
    // 3.25 (texels 3 and 4, weight 0.25).
    const float at =
        (static_cast<float>(index) + 0.5f) * static_cast<float>(size) / static_cast<float>(count) -
        0.5f;
    const float below = std::floor(at);
    Tap t;
    t.first = std::clamp(static_cast<int>(below), 0, size - 1);
    // On a side of one texel both taps clamp to 0, so that texel is blended with itself.
    t.second = std::clamp(static_cast<int>(below) + 1, 0, size - 1);
    t.weight = at - below;
    return t;
}

// Reads two source rows and two source columns for each output texel, so the source must be at
// least twice the output in both directions.
void averageHalves(const std::uint8_t* pixels, int width, int outWidth, int outHeight,
                   std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(width) * kChannels;
    for (int y = 0; y < outHeight; ++y) {
        const std::uint8_t* top = pixels + static_cast<std::size_t>(2 * y) * row;
        const std::uint8_t* bottom = top + row;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * outWidth * kChannels;
        for (int x = 0; x < outWidth * kChannels; x += kChannels) {
            for (int c = 0; c < kChannels; ++c) {
                // x counts output bytes, so twice x is the byte where the left source texel
                // starts: x = 4, the second texel, reads from byte 8, the third.
                const int i = 2 * x + c;
                const int sum = top[i] + top[i + kChannels] + bottom[i] + bottom[i + kChannels];
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest sum, 1020, still
                // gives 255.
                o[x + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

void sampleBilinear(const std::uint8_t* pixels, int width, int height, int outWidth, int outHeight,
                    std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(width) * kChannels;
    for (int y = 0; y < outHeight; ++y) {
        const Tap ty = tapFor(y, outHeight, height);
        const std::uint8_t* top = pixels + static_cast<std::size_t>(ty.first) * row;
        const std::uint8_t* bottom = pixels + static_cast<std::size_t>(ty.second) * row;
        for (int x = 0; x < outWidth; ++x) {
            const Tap tx = tapFor(x, outWidth, width);
            const std::size_t a = static_cast<std::size_t>(tx.first) * kChannels;
            const std::size_t b = static_cast<std::size_t>(tx.second) * kChannels;
            std::uint8_t* o = out + (static_cast<std::size_t>(y) * outWidth + x) * kChannels;
            for (int c = 0; c < kChannels; ++c) {
                const float upper = top[a + c] + (top[b + c] - top[a + c]) * tx.weight;
                const float lower = bottom[a + c] + (bottom[b + c] - bottom[a + c]) * tx.weight;
                // Each row is blended across first, then the two results are blended down.
                const float v = upper + (lower - upper) * ty.weight;
                o[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
}

}  // namespace

// pixels must not point into out, because the resize may move that memory and the output is
// written while the source is still being read.
void TextureMipmaps::halve(const std::uint8_t* pixels, int width, int height,
                           std::vector<std::uint8_t>& out) {
    const int w = levelSize(width);
    const int h = levelSize(height);
    out.resize(static_cast<std::size_t>(w) * h * kChannels);
    // One odd side is enough to need the sampler, since 2 x 2 blocks would leave its last row or
    // column out.
    if (width % 2 == 0 && height % 2 == 0) {
        averageHalves(pixels, width, w, h, out.data());
    } else {
        sampleBilinear(pixels, width, height, w, h, out.data());
    }
}

}  // namespace velorun
