/*
 * Copies parts of a bottom-up texture, swaps its clear pixels for a colour and flips its rows for
 * export. The row crops only work out a rectangle and leave clipping and copying to crop(). Reads
 * use pixels(), while writes use mutablePixels(), which raises the texture's version.
 */
#include "platform/render/PixelReadback.h"

#include <algorithm>
#include <cstring>

namespace velorun {

namespace {
constexpr std::size_t kChannels = 4;
}

Texture PixelReadback::crop(const Texture& source, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, source.width());
    const int y0 = std::clamp(y, 0, source.height());
    // The far edge is measured from the unclipped x, so a part hanging over the left side is cut
    // off, not shifted inwards. For a source 100 wide, x = -10 and width = 30 give columns 0 to
    // 19.
    const int x1 = std::clamp(x + std::max(0, width), x0, source.width());
    const int y1 = std::clamp(y + std::max(0, height), y0, source.height());
    Texture out(x1 - x0, y1 - y0, {0, 0, 0, 0});
    out.setName(source.name());
    out.setFilter(source.filter());
    out.setWrap(source.wrap());
    if (out.width() == 0 || out.height() == 0) return out;
    const auto& src = source.pixels();
    auto& dst = out.mutablePixels();
    for (int row = y0; row < y1; ++row) {
        auto from = src.begin() + static_cast<std::ptrdiff_t>(row) * source.width() + x0;
        std::copy(from, from + out.width(),
                  dst.begin() + static_cast<std::ptrdiff_t>(row - y0) * out.width());
    }
    return out;
}

Texture PixelReadback::cropRows(const Texture& source, int firstRow, int rowCount) {
    return crop(source, 0, firstRow, source.width(), rowCount);
}

Texture PixelReadback::cropTopRows(const Texture& source, int rowCount) {
    const int rows = std::clamp(rowCount, 0, source.height());
    return cropRows(source, source.height() - rows, rows);
}

std::size_t PixelReadback::replaceTransparent(Texture& texture, glm::u8vec4 color) {
    const glm::u8vec4 transparent(0, 0, 0, 0);
    const auto& read = texture.pixels();
    // Searches through the read-only view first: mutablePixels() raises the version even if no
    // pixel changes, which would cause a needless upload.
    if (std::find(read.begin(), read.end(), transparent) == read.end()) return 0;
    std::size_t changed = 0;
    for (auto& p : texture.mutablePixels()) {
        if (p != transparent) continue;
        p = color;
        ++changed;
    }
    return changed;
}

void PixelReadback::rowsTopDown(const Texture& texture, std::vector<std::uint8_t>& rgba) {
    const auto w = static_cast<std::size_t>(texture.width());
    const auto h = static_cast<std::size_t>(texture.height());
    rgba.resize(w * h * kChannels);
    const std::size_t rowBytes = w * kChannels;
    for (std::size_t row = 0; row < h; ++row) {
        // The source offset counts texels and the target offset counts bytes. With h = 3, source
        // row 0 lands in row 2 of the output.
        std::memcpy(rgba.data() + (h - 1 - row) * rowBytes, texture.pixels().data() + row * w,
                    rowBytes);
    }
}

glm::u8vec4 PixelReadback::toBytes(const glm::vec4& color) {
    // Adding a half makes the truncating conversion round to nearest: 0.5 becomes 128, and 1.0
    // becomes 255.5, which still fits as 255.
    glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

}  // namespace velorun
