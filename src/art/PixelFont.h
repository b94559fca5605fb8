#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Texture.h"

namespace velorun {

// A 5x7 block font for words painted into generated textures (banners, boards, signs):
// capitals, digits and a few marks. Lower case draws as capitals, anything else as a space.
class PixelFont {
  public:
    static constexpr int glyphWidth = 5;
    static constexpr int glyphHeight = 7;
    static constexpr int advance = 6;  // glyph plus one column of spacing

    // Whether the glyph's pixel is set; row 0 is the top row.
    static bool pixel(char c, int column, int row);
    static bool hasGlyph(char c);
    // Width in texture pixels of the text drawn at this scale.
    static int textWidth(std::string_view text, int scale);
    // The largest scale at which the text fits the given box.
    static int fitScale(std::string_view text, int maxWidth, int maxHeight);
    // Draws the text centred on `centre` (texture pixels; the texture's rows run bottom-up).
    static void draw(Texture& texture, std::string_view text, glm::ivec2 centre, int scale,
                     glm::u8vec4 colour);
    // The same with a drop shadow below-right, for legibility on busy backgrounds.
    static void drawShadowed(Texture& texture, std::string_view text, glm::ivec2 centre, int scale,
                             glm::u8vec4 colour, glm::u8vec4 shadow);
};

}  // namespace velorun
