/*
 * Checks the clothing patterns at three levels: coverage, which tells how much of the second
 * colour lies at a point; mask, which stores that as alpha in a white texture; and bake, which
 * mixes two given colours into an opaque one. Most checks run once for each pattern of both
 * garments. The rest cover sample points, distinct patterns and numbers out of range.
 */
#include "art/KitTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace velorun {
namespace {

using Garment = KitTexture::Garment;

struct PatternCase {
    Garment garment;
    int pattern;
};

// Patterns are numbered from 1, so both loops include the count itself.
std::vector<PatternCase> allPatterns() {
    std::vector<PatternCase> out;
    for (int p = 1; p <= KitTexture::jerseyPatternCount; ++p) out.push_back({Garment::Jersey, p});
    for (int p = 1; p <= KitTexture::shortsPatternCount; ++p) out.push_back({Garment::Shorts, p});
    return out;
}

class KitPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(KitPattern, BakedTextureShowsBothColours) {
    const auto [garment, pattern] = GetParam();
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    auto tex = KitTexture::bake(garment, pattern, red, blue);
    ASSERT_EQ(tex->width(), KitTexture::size);
    ASSERT_EQ(tex->height(), KitTexture::size);
    int reds = 0, blues = 0;
    for (const auto& px : tex->pixels()) {
        // Baked textures are opaque throughout, unlike the mask, whose alpha carries the pattern.
        EXPECT_EQ(px.a, 255);
        // Only pure texels are counted; those blended along an edge between the colours belong to
        // neither.
        if (px.r == 255 && px.b == 0) ++reds;
        if (px.b == 255 && px.r == 0) ++blues;
    }
    // Each colour covers a visible share of the garment, not a stray pixel.
    const int total = KitTexture::size * KitTexture::size;
    // A fiftieth is 2%: a texture 100 texels wide would need more than 10000 / 50 = 200 texels of
    // each colour.
    EXPECT_GT(reds, total / 50) << KitTexture::patternName(garment, pattern);
    EXPECT_GT(blues, total / 50) << KitTexture::patternName(garment, pattern);
}

TEST_P(KitPattern, MaskIsWhiteWithCoverageInAlpha) {
    const auto [garment, pattern] = GetParam();
    auto mask = KitTexture::mask(garment, pattern);
    EXPECT_EQ(mask->name(), KitTexture::textureName(garment, pattern));
    EXPECT_EQ(mask->wrap(), Texture::Wrap::Repeat);  // u wraps round the body
    // Both extremes must occur. A mask of one even grey would pass the white checks above and yet
    // show no pattern.
    bool clear = false, solid = false;
    for (const auto& px : mask->pixels()) {
        EXPECT_EQ(px.r, 255);
        EXPECT_EQ(px.g, 255);
        EXPECT_EQ(px.b, 255);
        clear = clear || px.a == 0;
        solid = solid || px.a == 255;
    }
    EXPECT_TRUE(clear);
    EXPECT_TRUE(solid);
}

// The mask supersamples only where neighbouring texels differ; a pattern with shapes thinner than
// that shortcut allows would show here as texels that differ from a full 3x3 supersampling.
TEST_P(KitPattern, MaskEqualsEveryTexelSupersampled) {
    const auto [garment, pattern] = GetParam();
    // This must equal the number of samples per side that the mask uses, or edge texels would
    // differ in every pattern.
    constexpr int samples = 3;
    const int size = KitTexture::size;
    auto mask = KitTexture::mask(garment, pattern);
    // Differences are counted and reported once, so a broken pattern gives one message instead of
    // thousands.
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of a 3x3 grid inside the texel, at 1/6, 1/2 and
                    // 5/6 of its width and height.
                    glm::vec2 uv((x + (sx + 0.5f) / samples) / size,
                                 (y + (sy + 0.5f) / samples) / size);
                    sum += KitTexture::coverage(garment, pattern, uv);
                }
            }
            // The mean is rounded to the nearest step: with 4 of 9 samples covered, 4 / 9 * 255 =
            // 113.3 gives 113. The comparison is exact, so the mask must round the same way and
            // not truncate.
            const auto expected =
                static_cast<std::uint8_t>(std::lround(sum / (samples * samples) * 255.0f));
            if (mask->pixels()[static_cast<std::size_t>(y) * size + x].a != expected) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << KitTexture::patternName(garment, pattern);
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, KitPattern, ::testing::ValuesIn(allPatterns()),
                         [](const auto& info) {
                             std::string n =
                                 info.param.garment == Garment::Jersey ? "Maillot" : "Culote";
                             return n + std::to_string(info.param.pattern);
                         });

TEST(KitTexture, PatternsOfAGarmentAreAllDifferent) {
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        // A mask is white all over, so alpha alone tells patterns apart. Inserting a duplicate
        // reports false, which fails the check for the later pattern.
        std::set<std::vector<std::uint8_t>> seen;
        for (int p = 1; p <= KitTexture::patternCount(g); ++p) {
            auto mask = KitTexture::mask(g, p);
            std::vector<std::uint8_t> alpha;
            for (const auto& px : mask->pixels()) alpha.push_back(px.a);
            EXPECT_TRUE(seen.insert(alpha).second) << "pattern " << p << " repeats another";
        }
    }
}

TEST(KitTexture, HalvesSplitAtTheSideLines) {
    // u 0.25 is the right side, 0.75 the left: halves put colour 2 on the right.
    EXPECT_EQ(KitTexture::coverage(Garment::Jersey, 6, {0.25f, 0.5f}), 1.0f);
    EXPECT_EQ(KitTexture::coverage(Garment::Jersey, 6, {0.75f, 0.5f}), 0.0f);
    EXPECT_EQ(KitTexture::coverage(Garment::Shorts, 3, {0.25f, 0.5f}), 1.0f);
    EXPECT_EQ(KitTexture::coverage(Garment::Shorts, 3, {0.75f, 0.5f}), 0.0f);
    // u wraps: a full turn further round is the same place.
    EXPECT_EQ(KitTexture::coverage(Garment::Jersey, 6, {1.25f, 0.5f}), 1.0f);
}

// A bad number goes to pattern 1 and is not clamped to the nearest valid one: 8 for shorts gives
// 1, not 7. Names and masks must apply the same rule, or a texture could be stored under one
// pattern's name with another's pixels.
TEST(KitTexture, OutOfRangePatternsFallBackToTheFirst) {
    EXPECT_EQ(KitTexture::validPattern(Garment::Jersey, 0), 1);
    EXPECT_EQ(KitTexture::validPattern(Garment::Jersey, 11), 1);
    EXPECT_EQ(KitTexture::validPattern(Garment::Shorts, 7), 7);
    EXPECT_EQ(KitTexture::validPattern(Garment::Shorts, 8), 1);
    EXPECT_EQ(KitTexture::textureName(Garment::Jersey, 10), "Maillot-10");
    EXPECT_EQ(KitTexture::textureName(Garment::Shorts, -3), "Culote-1");
    EXPECT_EQ(KitTexture::mask(Garment::Jersey, 99)->pixels(),
              KitTexture::mask(Garment::Jersey, 1)->pixels());
}

}  // namespace
}  // namespace velorun
