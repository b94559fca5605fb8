/*
 * Keeps an image whose memory is put off while all its pixels share one colour. Until then single
 * reads and samples answer from fill_, and allocate() makes the real array for the first caller
 * that needs it. Changes to the contents raise version_; allocating does not, as the picture stays
 * the same.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace velorun {

Texture::Texture(int width, int height, glm::u8vec4 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      fill_(fill),
      unallocated_(width_ > 0 && height_ > 0) {}

void Texture::allocate() const {
    if (!unallocated_) return;
    unallocated_ = false;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill_);
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    if (unallocated_) return fill_;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::setPixel(int x, int y, glm::u8vec4 rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    allocate();
    pixels_[static_cast<std::size_t>(y) * width_ + x] = rgba;
    ++version_;
}

glm::vec4 Texture::sample(glm::vec2 uv) const {
    if (width_ == 0 || height_ == 0) return glm::vec4(1.0f);
    if (unallocated_) return glm::vec4(fill_) / 255.0f;
    auto wrapCoord = [this](int v, int size) {
        if (wrap_ == Wrap::Clamp) return std::clamp(v, 0, size - 1);
        int m = v % size;
        // The remainder keeps the sign of v, so -1 in a width of 4 gives -1 and is moved up to 3.
        return m < 0 ? m + size : m;
    };
    // Texel centres lie at half steps. With width 4, u = 0.5 gives fx = 1.5, an even mix of texels
    // 1 and 2.
    float fx = uv.x * width_ - 0.5f;
    float fy = uv.y * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    auto at = [&](int x, int y) {
        return glm::vec4(pixels_[static_cast<std::size_t>(wrapCoord(y, height_)) * width_ +
                                 wrapCoord(x, width_)]) /
               255.0f;
    };
    glm::vec4 a = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    glm::vec4 b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

void Texture::fill(glm::u8vec4 rgba) {
    if (unallocated_) {
        fill_ = rgba;
    } else {
        std::fill(pixels_.begin(), pixels_.end(), rgba);
    }
    ++version_;
}

// Old contents are not carried over, and unlike the constructor this takes the memory at once.
void Texture::resize(int width, int height, glm::u8vec4 fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    unallocated_ = false;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    ++version_;
}

}  // namespace velorun
