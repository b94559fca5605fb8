/*
 * Works out the pixels of boards, banners, flags and plates on the CPU and returns each as a
 * freshly made texture. Every face follows the same path: make a named, clamped texture, fill its
 * pixels with colours passed through toBytes, then, except on flags, fit the lettering to the free
 * area and draw it on top. The background has to come first, since filling overwrites every pixel.
 * Boards, flags and plates describe their background as a function of u and v, while the banner
 * works in whole pixels. Nothing is cached here, so each call paints again.
 */
#include "art/SignTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art/Palette.h"
#include "art/PixelFont.h"

namespace velorun {

namespace {

constexpr int kBoardWidth = 256;
constexpr int kBoardHeight = 128;
constexpr int kBannerWidth = 256;
constexpr int kBannerHeight = 64;
constexpr int kFlagWidth = 96;
constexpr int kFlagHeight = 64;
constexpr int kPlateSize = 64;
constexpr int kBorder = 4;

using Painter = std::function<glm::vec4(float u, float v)>;

// Samples at pixel centres, so u and v stay strictly between 0 and 1: on a 96-wide flag u runs
// from 0.5/96 to 95.5/96. Painters rely on this, as a cell index such as int(u * 6) then never
// reaches 6.
void paint(Texture& t, const Painter& painter) {
    auto& px = t.mutablePixels();
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            float u = (x + 0.5f) / t.width(), v = (y + 0.5f) / t.height();
            px[static_cast<std::size_t>(y) * t.width() + x] = SignTexture::toBytes(painter(u, v));
        }
    }
}

std::shared_ptr<Texture> make(int w, int h, const std::string& name) {
    auto t = std::make_shared<Texture>(w, h);
    t->setName(name);
    t->setWrap(Texture::Wrap::Clamp);
    return t;
}

struct BoardDesign {
    const char* line1;
    const char* line2;
    glm::vec4 text;
    glm::vec4 shadow;
    Painter background;
};

const glm::vec4 kWhite = Palette::rgb(1, 1, 1);
const glm::vec4 kInk = Palette::rgb(0.08f, 0.10f, 0.18f);

// Expects an index already wrapped to the valid range; the last design is the default case. The
// background lambdas capture nothing local, so they stay valid after this returns.
BoardDesign boardDesign(int design) {
    switch (design) {
        case 0:
            return {"FRESH", "MILK", Palette::rgb(0.10f, 0.25f, 0.60f), kWhite,
                    [](float u, float v) {
                        float wave = 0.3f + 0.06f * std::sin(u * 12.0f);
                        return v < wave ? kWhite : Palette::rgb(0.45f, 0.75f, 0.98f);
                    }};
        case 1:
            return {"TURBO", "TYRES", Palette::rgb(1.0f, 0.82f, 0.10f), kInk, [](float u, float v) {
                        bool band = v < 0.2f;
                        // The sum repeats every 2, giving 8 stripe pairs of 32 pixels across the
                        // board; the v term slants them.
                        bool stripe = std::fmod(u * 16.0f + v * 4.0f, 2.0f) < 1.0f;
                        return band && stripe ? Palette::rgb(1.0f, 0.82f, 0.10f)
                                              : Palette::rgb(0.10f, 0.10f, 0.12f);
                    }};
        case 2:
            return {"SUNNY", "JUICE", kWhite, Palette::rgb(0.70f, 0.30f, 0.05f),
                    [](float u, float v) {
                        // u is doubled because the board is twice as wide as high, which keeps the
                        // sun round. Its radius is about 36 pixels around x = 31, so the left side
                        // is cut off by the board's edge.
                        glm::vec2 d((u - 0.12f) * 2.0f, v - 0.5f);
                        if (glm::length(d) < 0.28f) return Palette::rgb(1.0f, 0.90f, 0.25f);
                        return Palette::rgb(0.98f, 0.55f, 0.12f);
                    }};
        case 3:
            return {"PEDAL", "PRO", kWhite, Palette::rgb(0.45f, 0.05f, 0.05f),
                    [](float u, float v) {
                        // Adding the distance from the middle row bends six stripes into chevrons
                        // whose tips, at v = 0.5, point towards larger u.
                        float chevron = std::fmod(u * 6.0f + std::abs(v - 0.5f) * 3.0f, 1.0f);
                        return chevron < 0.12f ? Palette::rgb(0.95f, 0.35f, 0.32f)
                                               : Palette::rgb(0.84f, 0.12f, 0.14f);
                    }};
        case 4:
            return {"ALPINE", "BANK", kWhite, Palette::rgb(0.05f, 0.25f, 0.12f),
                    [](float u, float v) {
                        // Three triangular peaks, each falling from 0.45 at its centre to 0.05 at
                        // its sides.
                        float peak = 0.45f - std::abs(std::fmod(u * 3.0f, 1.0f) - 0.5f) * 0.8f;
                        if (v < peak) return Palette::rgb(0.92f, 0.96f, 0.98f);
                        return Palette::rgb(0.16f, 0.55f, 0.32f);
                    }};
        default:
            return {"GO", "FAST!", kWhite, Palette::rgb(0.20f, 0.05f, 0.30f), [](float u, float v) {
                        return glm::mix(Palette::rgb(0.45f, 0.20f, 0.80f),
                                        Palette::rgb(0.95f, 0.30f, 0.60f), 0.5f * (u + v));
                    }};
    }
}

}  // namespace

glm::u8vec4 SignTexture::toBytes(const glm::vec4& colour) {
    // Clamped, so adding a half and truncating rounds to nearest without a library call per
    // channel (boards are painted pixel by pixel at every race load).
    const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    // 1.0 becomes 255.5 and truncates to 255. Without the clamp, 1.1 would become 281, which does
    // not fit a byte.
    return glm::u8vec4(c);
}

std::shared_ptr<Texture> SignTexture::billboard(int design) {
    // The second modulo handles negatives, whose remainder is negative in C++: -1 gives -1, then
    // 5, the last design.
    int d = ((design % billboardDesigns) + billboardDesigns) % billboardDesigns;
    BoardDesign b = boardDesign(d);
    auto t = make(kBoardWidth, kBoardHeight, "Billboard-" + std::to_string(d + 1));
    paint(*t, b.background);
    // Text to the right of a sun or centred, two lines.
    const int margin = 24;
    const int left = d == 2 ? kBoardWidth / 4 : 0;
    const int areaWidth = kBoardWidth - left - 2 * margin;
    // Both lines share the smaller scale, so the longer word decides the size of both.
    int scale = std::min(PixelFont::fitScale(b.line1, areaWidth, kBoardHeight / 3),
                         PixelFont::fitScale(b.line2, areaWidth, kBoardHeight / 3));
    // With the sun the text area is 144 wide and centred on x = 160; otherwise it is 208 wide and
    // centred on 128.
    const int cx = left + margin + areaWidth / 2;
    const int lineGap = PixelFont::glyphHeight * scale + scale * 2;
    PixelFont::drawShadowed(*t, b.line1, {cx, kBoardHeight / 2 + lineGap / 2}, scale,
                            toBytes(b.text), toBytes(b.shadow));
    PixelFont::drawShadowed(*t, b.line2, {cx, kBoardHeight / 2 - lineGap / 2}, scale,
                            toBytes(b.text), toBytes(b.shadow));
    return t;
}

std::shared_ptr<Texture> SignTexture::banner(std::string_view text, glm::vec4 background,
                                             glm::vec4 lettering, bool checkeredEnds) {
    auto t = make(kBannerWidth, kBannerHeight, "Banner-" + std::string(text));
    const int endWidth = checkeredEnds ? kBannerHeight : 0;
    // Four cells fit the height, and each end is as wide as the banner is high, so an end is 4 by
    // 4 cells of 16 pixels.
    const int cell = kBannerHeight / 4;
    auto& px = t->mutablePixels();
    for (int y = 0; y < kBannerHeight; ++y) {
        for (int x = 0; x < kBannerWidth; ++x) {
            glm::vec4 c = background;
            bool inEnd = x < endWidth || x >= kBannerWidth - endWidth;
            if (inEnd) c = ((x / cell) + (y / cell)) % 2 == 0 ? kWhite : kInk;
            bool rim = y < kBorder / 2 || y >= kBannerHeight - kBorder / 2;
            // Set after the checks, so the white rim also runs across the ends.
            if (rim) c = kWhite;
            px[static_cast<std::size_t>(y) * kBannerWidth + x] = toBytes(c);
        }
    }
    int scale = PixelFont::fitScale(text, kBannerWidth - 2 * endWidth - 2 * kBorder * 2,
                                    kBannerHeight - 4 * kBorder);
    // Halving the background also halves its alpha; the added 0.5 brings an opaque background's
    // shadow back to full alpha.
    PixelFont::drawShadowed(*t, text, {kBannerWidth / 2, kBannerHeight / 2}, scale,
                            toBytes(lettering),
                            toBytes(background * 0.5f + glm::vec4(0, 0, 0, 0.5f)));
    return t;
}

std::shared_ptr<Texture> SignTexture::flag(int design) {
    int d = ((design % flagDesigns) + flagDesigns) % flagDesigns;
    auto t = make(kFlagWidth, kFlagHeight, "Flag-" + std::to_string(d + 1));
    t->setWrap(Texture::Wrap::Clamp);
    const glm::vec4 blue = Palette::rgb(0.12f, 0.35f, 0.80f);
    const glm::vec4 red = Palette::rgb(0.86f, 0.15f, 0.16f);
    const glm::vec4 yellow = Palette::rgb(0.99f, 0.80f, 0.12f);
    const glm::vec4 green = Palette::rgb(0.15f, 0.58f, 0.32f);
    const glm::vec4 orange = Palette::rgb(0.97f, 0.52f, 0.10f);
    // The painters capture the local colours by reference, which holds because paint finishes
    // before the switch is left.
    switch (d) {
        case 0:
            paint(*t, [&](float, float v) { return v > 0.5f ? blue : kWhite; });
            break;
        case 1:
            paint(*t, [&](float, float v) { return std::abs(v - 0.5f) < 0.12f ? kWhite : red; });
            break;
        case 2:
            paint(*t, [&](float u, float v) {
                // A chevron band 0.3 wide in u, its tip at the u = 0 side: it covers u below 0.2
                // on the middle row and about 0.65 to 0.95 at the top and bottom.
                return std::abs(v - 0.5f) * 1.5f > u - 0.2f && std::abs(v - 0.5f) * 1.5f < u + 0.1f
                           ? kInk
                           : yellow;
            });
            break;
        case 3:
            paint(*t, [&](float u, float) {
                return u < 1 / 3.0f ? green : u < 2 / 3.0f ? kWhite : red;
            });
            break;
        case 4:
            paint(*t, [&](float u, float v) {
                return (static_cast<int>(u * 6) + static_cast<int>(v * 4)) % 2 == 0 ? kWhite : kInk;
            });
            break;
        default:
            paint(*t, [&](float u, float v) {
                // Scaling u by the flag's 3:2 shape keeps the disc round, with a radius of 16
                // pixels.
                glm::vec2 p((u - 0.5f) * 1.5f, v - 0.5f);
                return glm::length(p) < 0.25f ? kWhite : orange;
            });
            break;
    }
    return t;
}

std::shared_ptr<Texture> SignTexture::plate(std::string_view text, glm::vec4 background,
                                            glm::vec4 lettering) {
    auto t = make(kPlateSize, kPlateSize, "Plate-" + std::string(text));
    paint(*t, [&](float u, float v) {
        // Distance in pixels to the nearest side. Pixel centres lie at 0.5, 1.5 and so on, so the
        // border is exactly kBorder pixels thick.
        float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v)) * kPlateSize;
        return edge < kBorder ? lettering : background;
    });
    // Leaves kBorder pixels free between the border and the text area on each side.
    int scale = PixelFont::fitScale(text, kPlateSize - 4 * kBorder, kPlateSize - 4 * kBorder);
    PixelFont::draw(*t, text, {kPlateSize / 2, kPlateSize / 2}, scale, toBytes(lettering));
    return t;
}

}  // namespace velorun
