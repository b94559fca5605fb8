/*
 * Computes small textures pixel by pixel from fixed seeds, so each call returns a new texture with
 * the same content. hash01 turns lattice coordinates into repeatable values, tileNoise blends them
 * into smooth noise that wraps at the borders, and the pattern methods combine that noise with
 * integer pixel arithmetic. Brightness is worked out as a float and may leave [0, 1]; toByte
 * clamps it when the pixel is written.
 */
#include "art/SurfaceTexture.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {

constexpr int kBlotchPeriod = 4;
constexpr int kFleckPeriod = 32;

float hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13u;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16u;
    // Only the low 16 bits are used, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

glm::u8vec4 grey(float v) {
    std::uint8_t b = toByte(v);
    return {b, b, b, 255};
}

}  // namespace

float SurfaceTexture::tileNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    float fx = x * period, fy = y * period;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    auto at = [&](int ix, int iy) {
        // Wrapping the lattice makes opposite borders match: with period 4, x = 0.9375 lies
        // between columns 3 and 4, and column 4 reads column 0. Adding period before the second
        // remainder handles negative indices.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return hash01(ix, iy, seed);
    };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

std::shared_ptr<Texture> SurfaceTexture::grain(const char* name, float blotch, float fleck,
                                               std::uint32_t seed, float warmth) {
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName(name);
    auto& px = tex->mutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the spacing even across the seam between repeats.
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            float b = tileNoise(u, v, kBlotchPeriod, seed) - 0.5f;
            // Two pixels span one fleck cell against sixteen for a blotch. The other seed keeps
            // the two layers from following the same lattice values.
            float s = tileNoise(u, v, kFleckPeriod, seed + 1) - 0.5f;
            // Each layer moves the value by at most half its strength: asphalt stays within 0.805
            // to 0.995, while gravel can reach 1.135 and is clamped to white.
            float value = 0.9f + b * blotch + s * fleck;
            // Warmth shifts the grain a little towards yellow in the lighter spots.
            float w = warmth * b;
            px[static_cast<std::size_t>(y) * size + x] = {toByte(value + w), toByte(value),
                                                          toByte(value - w), 255};
        }
    }
    return tex;
}

std::shared_ptr<Texture> SurfaceTexture::asphalt() {
    return grain("Asphalt", 0.05f, 0.14f, 11u, 0.0f);
}

std::shared_ptr<Texture> SurfaceTexture::grass() {
    return grain("Grass", 0.16f, 0.14f, 23u, 0.08f);
}

std::shared_ptr<Texture> SurfaceTexture::gravel() {
    return grain("Gravel", 0.12f, 0.35f, 37u, 0.04f);
}

std::shared_ptr<Texture> SurfaceTexture::checker(int cells) {
    cells = std::max(cells, 1);
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName("Checker");
    // Nearest sampling keeps the squares' edges hard instead of blending them to grey.
    tex->setFilter(Texture::Filter::Nearest);
    auto& px = tex->mutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads a remainder over the squares: 3 cells are 22, 21
            // and 21 pixels wide. Only an even count continues the alternation across a repeat.
            bool white = ((x * cells / size) + (y * cells / size)) % 2 == 0;
            px[static_cast<std::size_t>(y) * size + x] = grey(white ? 0.97f : 0.08f);
        }
    }
    return tex;
}

std::shared_ptr<Texture> SurfaceTexture::planks() {
    constexpr int kBoards = 8;
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName("Planks");
    auto& px = tex->mutablePixels();
    for (int y = 0; y < size; ++y) {
        int board = y * kBoards / size;
        // True for the first pixel row of each board: with 8 boards on 64 rows, y = 0, 8, 16 and
        // so on.
        bool gap = (y * kBoards) % size < kBoards;
        for (int x = 0; x < size; ++x) {
            // Seeding by board breaks the grain at each gap, so neighbouring boards don't look cut
            // from one piece. The hash below adds one constant tone per board.
            float grainLine = tileNoise((x + 0.5f) / size, (y + 0.5f) / size, 16, 41u + board);
            float value =
                gap ? 0.55f
                    : 0.86f + 0.12f * (grainLine - 0.5f) + 0.05f * (hash01(board, 0, 5u) - 0.5f);
            px[static_cast<std::size_t>(y) * size + x] = grey(value);
        }
    }
    return tex;
}

std::shared_ptr<Texture> SurfaceTexture::tiles() {
    constexpr int kRows = 8;
    constexpr int kColumns = 8;
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName("Tiles");
    auto& px = tex->mutablePixels();
    const int rowHeight = size / kRows;
    const int tileWidth = size / kColumns;
    for (int y = 0; y < size; ++y) {
        int row = y / rowHeight;
        int inRow = y % rowHeight;
        // Odd rows move by half a tile, 4 pixels, so the joints are staggered.
        int shift = (row % 2) * tileWidth / 2;
        for (int x = 0; x < size; ++x) {
            // In odd rows the last 4 pixels reach column 8, which wraps to 0. They get the same
            // tone as the half tile at the left border and join it when the texture repeats.
            int col = ((x + shift) / tileWidth) % kColumns;
            bool edge = (x + shift) % tileWidth == 0 || inRow == 0;
            // Each tile is lighter at its lower lip, like overlapping rows catching the sun.
            float shade = 0.78f + 0.2f * (1.0f - static_cast<float>(inRow) / rowHeight);
            float value = edge ? 0.55f : shade + 0.06f * (hash01(col, row, 7u) - 0.5f);
            px[static_cast<std::size_t>(y) * size + x] = grey(value);
        }
    }
    return tex;
}

std::shared_ptr<Texture> SurfaceTexture::ripples() {
    auto tex = std::make_shared<Texture>(size, size);
    tex->setName("Ripples");
    auto& px = tex->mutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // Stretched noise gives wind-drawn streaks of light on the surface.
            float a = tileNoise(u, v, 8, 51u);
            float b = tileNoise(u * 1.0f, v, 16, 52u);
            // Only noise within 0.1 of the middle value gives light, which draws thin bright lines
            // along that contour: 0.5 adds the full 0.18, 0.55 adds 0.09 and 0.6 nothing.
            float crest = std::max(0.0f, 1.0f - std::abs(a - 0.5f) * 10.0f) * 0.18f;
            float value = 0.86f + 0.08f * (b - 0.5f) + crest;
            std::uint8_t c = toByte(value);
            px[static_cast<std::size_t>(y) * size + x] = {c, c, c, 255};
        }
    }
    return tex;
}

}  // namespace velorun
