/*
 * Paints the colour picker image pixel by pixel from a formula that can also be asked for a single
 * pixel. Because the image is filled through that same function, a colour worked out from a
 * position matches what is shown there. Rows below the grey strip's height take a plain ramp, and
 * the rest go through the HSL conversion at full saturation.
 */
#include "art/ColorPickerTexture.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kSextant = 60.0f;

// Clamps before scaling, since a value outside 0 to 1 would not fit the byte. Rounds to nearest,
// so 0.5 becomes 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

glm::vec3 ColorPickerTexture::hslToRgb(float hue, float saturation, float lightness) {
    const float chroma = (1.0f - std::fabs(2.0f * lightness - 1.0f)) * saturation;
    // Brings any finite hue into one turn, then counts in sextants. For -30 the inner fmod leaves
    // -30, adding a turn gives 330, and the result is 5.5.
    const float h = std::fmod(std::fmod(hue, kFullTurn) + kFullTurn, kFullTurn) / kSextant;
    // The second-strongest channel, rising and falling between neighbouring sextants. Hue 30 at
    // full saturation and lightness 0.5 gives chroma 1, h 0.5 and x 0.5, so the colour is (1, 0.5,
    // 0).
    const float x = chroma * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    glm::vec3 rgb{0.0f};
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {chroma, x, 0.0f};
            break;
        case 1:
            rgb = {x, chroma, 0.0f};
            break;
        case 2:
            rgb = {0.0f, chroma, x};
            break;
        case 3:
            rgb = {0.0f, x, chroma};
            break;
        case 4:
            rgb = {x, 0.0f, chroma};
            break;
        default:
            rgb = {chroma, 0.0f, x};
            break;
    }
    // Shifts all channels equally so that the midpoint of the strongest and weakest equals the
    // lightness.
    return rgb + glm::vec3(lightness - chroma * 0.5f);
}

glm::u8vec4 ColorPickerTexture::colorAt(int x, int y) {
    // Positions outside the image take the nearest edge pixel.
    x = std::clamp(x, 0, kSize - 1);
    y = std::clamp(y, 0, kSize - 1);
    const float across = static_cast<float>(x) / static_cast<float>(kSize - 1);
    if (y < kGreyStrip) {
        const std::uint8_t g = toByte(across);
        return {g, g, g, 255};
    }
    // Hue steps by whole pixels so the left and right edges meet at red.
    const float hue = kFullTurn * static_cast<float>(x) / static_cast<float>(kSize);
    // Row 55 gives 0 and row 511 gives 1. The middle row, 283, gives 228 / 456 = 0.5 and so
    // lightness 0.5, the pure colours.
    const float up =
        static_cast<float>(y - kGreyStrip) / static_cast<float>(kSize - 1 - kGreyStrip);
    const float lightness = kDarkest + (kLightest - kDarkest) * up;
    const glm::vec3 rgb = hslToRgb(hue, 1.0f, lightness);
    return {toByte(rgb.r), toByte(rgb.g), toByte(rgb.b), 255};
}

std::shared_ptr<Texture> ColorPickerTexture::create() {
    auto texture = std::make_shared<Texture>(kSize, kSize);
    texture->setName("ColorPicker");
    // Picking reads whole pixels; the edges must not wrap to the other side.
    texture->setWrap(Texture::Wrap::Clamp);
    std::vector<glm::u8vec4>& pixels = texture->mutablePixels();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Rows are stored one after another, starting with y = 0.
            pixels[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] =
                colorAt(x, y);
        }
    }
    return texture;
}

}  // namespace velorun
