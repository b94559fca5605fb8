/*
 * Checks the generated art by reading pixels and values back: bitmap text drawn into a texture,
 * sign images, tiling noise and ground textures. Most checks go through a helper that counts
 * pixels equal to one exact colour, so they depend on ink being written unblended. No engine is
 * needed; each test builds or requests its own textures.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/PixelFont.h"
#include "art/SignTexture.h"
#include "art/SurfaceTexture.h"

namespace velorun {
namespace {

int countColour(const Texture& t, glm::u8vec4 c) {
    int n = 0;
    for (const auto& p : t.pixels()) n += p == c ? 1 : 0;
    return n;
}

TEST(PixelFont, DrawsGlyphsCentredAndSkipsUnknownCharacters) {
    Texture t(64, 16, {0, 0, 0, 255});
    const glm::u8vec4 ink(255, 0, 0, 255);
    PixelFont::draw(t, "I", {32, 8}, 1, ink);
    // "I" has 3 + 5 + 3 set pixels, all within the glyph's box around the centre.
    EXPECT_EQ(countColour(t, ink), 11);
    // Eleven pixels alone could lie anywhere, so this also bounds each one: at most 3 columns and
    // 4 rows from the centre passed to draw.
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            if (t.pixel(x, y) == ink) {
                EXPECT_LE(std::abs(x - 32), 3);
                EXPECT_LE(std::abs(y - 8), 4);
            }
        }
    }
    // The top row of "I" is its bar: drawn at the top, since texture rows run bottom-up.
    Texture u(8, 8, {0, 0, 0, 255});
    PixelFont::draw(u, "I", {3, 4}, 1, ink);
    int topRow = -1;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (u.pixel(x, y) == ink) topRow = std::max(topRow, y);
        }
    }
    int barWidth = 0;
    for (int x = 0; x < 8; ++x) barWidth += u.pixel(x, topRow) == ink ? 1 : 0;
    EXPECT_EQ(barWidth, 3);

    Texture blank(16, 16, {0, 0, 0, 255});
    // Neither character has a glyph, so not one pixel turns to ink, even at scale 2.
    PixelFont::draw(blank, "~#", {8, 8}, 2, ink);
    EXPECT_EQ(countColour(blank, ink), 0);
    EXPECT_TRUE(PixelFont::hasGlyph('k'));
    EXPECT_FALSE(PixelFont::hasGlyph('~'));
}

TEST(PixelFont, FitScaleKeepsTextInsideItsBox) {
    for (std::string text : {"GO", "FINISH", "1 KM", "MOUNTAIN BANK"}) {
        int s = PixelFont::fitScale(text, 200, 40);
        EXPECT_GE(s, 1);
        // The scale never drops below 1, so text already wider than 200 at scale 1 has nothing
        // smaller to fall back on and its bounds are not checked.
        if (PixelFont::textWidth(text, 1) <= 200) {
            EXPECT_LE(PixelFont::textWidth(text, s), 200) << text;
            EXPECT_LE(PixelFont::glyphHeight * s, 40) << text;
        }
    }
}

TEST(SignTexture, DesignsDifferAndCarryTheirLettering) {
    // Equal boards collapse into one set entry, so a repeated design makes the final size too
    // small. Pixels are flattened to bytes because std::set needs an ordering, which glm vectors
    // do not have.
    std::set<std::vector<std::uint8_t>> boards;
    for (int d = 0; d < SignTexture::billboardDesigns; ++d) {
        std::vector<std::uint8_t> bytes;
        auto board = SignTexture::billboard(d);  // keeps the pixels alive through the loop
        for (const auto& p : board->pixels()) {
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
        boards.insert(bytes);
    }
    EXPECT_EQ(boards.size(), static_cast<std::size_t>(SignTexture::billboardDesigns));
    // Designs wrap round instead of failing.
    EXPECT_EQ(SignTexture::billboard(SignTexture::billboardDesigns)->pixels(),
              SignTexture::billboard(0)->pixels());

    const glm::vec4 white(1, 1, 1, 1);
    auto banner = SignTexture::banner("FINISH", {0.8f, 0.1f, 0.1f, 1}, white, true);
    EXPECT_GT(countColour(*banner, SignTexture::toBytes(white)), 200);
    auto plain = SignTexture::banner("", {0.8f, 0.1f, 0.1f, 1}, {0, 0, 1, 1}, false);
    // With empty text the ink colour, blue, must not appear at all.
    EXPECT_EQ(countColour(*plain, {0, 0, 255, 255}), 0);
}

TEST(SurfaceTexture, NoiseTilesAcrossTheTextureEdge) {
    for (int period : {1, 4, 16}) {
        for (float y : {0.1f, 0.5f, 0.93f}) {
            // Coordinates 0 and 1 are opposite edges of one tile, so equal noise there means no
            // visible seam when the texture repeats.
            EXPECT_NEAR(SurfaceTexture::tileNoise(0.0f, y, period, 3u),
                        SurfaceTexture::tileNoise(1.0f, y, period, 3u), 1e-5f);
            EXPECT_NEAR(SurfaceTexture::tileNoise(y, 0.0f, period, 3u),
                        SurfaceTexture::tileNoise(y, 1.0f, period, 3u), 1e-5f);
        }
    }
    // Near-white grain, so the material colour sets the hue.
    for (const auto& t : {SurfaceTexture::asphalt(), SurfaceTexture::grass()}) {
        for (const auto& p : t->pixels()) {
            // ASSERT stops at the first bad pixel rather than printing a failure for each of them.
            ASSERT_GT(p.g, 150) << t->name();
            ASSERT_EQ(p.a, 255);
        }
    }
}

}  // namespace
}  // namespace velorun
