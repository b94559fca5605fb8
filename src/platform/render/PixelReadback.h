#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"

namespace velorun {

// Working with pictures read back from the GPU (a camera's target texture holds
// its last frame, rows from the bottom up): cutting parts out, filling what the
// camera left transparent, and turning rows round for image files.
class PixelReadback {
  public:
    // The rectangle from (x, y) (bottom-left) of size w x h, clipped to the source.
    static Texture crop(const Texture& source, int x, int y, int width, int height);
    // Rows firstRow .. firstRow + rowCount - 1 (counted from the bottom), full width.
    static Texture cropRows(const Texture& source, int firstRow, int rowCount);
    // The top rowCount rows (rows height - rowCount .. height - 1).
    static Texture cropTopRows(const Texture& source, int rowCount);
    // Every fully transparent black pixel becomes `color`; returns how many changed.
    static std::size_t replaceTransparent(Texture& texture, glm::u8vec4 color);
    // Tightly packed RGBA bytes, first row at the top, as image files store them.
    static void rowsTopDown(const Texture& texture, std::vector<std::uint8_t>& rgba);
    // A 0..1 colour as 8-bit channels (clamped, rounded).
    static glm::u8vec4 toBytes(const glm::vec4& color);
};

}  // namespace velorun
