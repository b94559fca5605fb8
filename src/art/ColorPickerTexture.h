#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Texture.h"

namespace velorun {

// The kit view's colour image (512 x 512): hue runs across, lightness runs down from nearly
// white to nearly black with the pure colours in the middle colour row, and a strip along the
// bottom holds the greys from black on the left to white on the right.
class ColorPickerTexture {
  public:
    static constexpr int kSize = 512;
    static constexpr int kGreyStrip =
        55;  // rows of the grey strip; an odd number of colour rows is left
    static constexpr float kLightest = 0.95f;
    static constexpr float kDarkest = 0.05f;

    static std::shared_ptr<Texture> create();
    // The colour painted at a pixel (x right, y up from the bottom row).
    static glm::u8vec4 colorAt(int x, int y);
    // Hue in degrees [0, 360), saturation and lightness in [0, 1].
    static glm::vec3 hslToRgb(float hue, float saturation, float lightness);
};

}  // namespace velorun
