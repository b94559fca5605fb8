#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace velorun {

// An RGBA8 image in CPU memory, rows from the bottom up as GL stores them.
// The renderer uploads it again whenever the version changes; it recognises a
// texture by its owning shared_ptr, so textures it draws should be shared-owned.
// One made with a size and a fill colour takes its memory when its pixels are
// first handed out or written (a render texture nothing has drawn into yet, such
// as the certificate's, holds none).
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    Texture() = default;
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 rgba);
    // Bilinear sample at uv in [0,1] (wrapping as set).
    glm::vec4 sample(glm::vec2 uv) const;
    void fill(glm::u8vec4 rgba);
    void resize(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
    const std::vector<glm::u8vec4>& pixels() const {
        allocate();
        return pixels_;
    }
    std::vector<glm::u8vec4>& mutablePixels() {
        allocate();
        ++version_;
        return pixels_;
    }

    Filter filter() const { return filter_; }
    void setFilter(Filter f) { filter_ = f; }
    Wrap wrap() const { return wrap_; }
    void setWrap(Wrap w) { wrap_ = w; }
    std::uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

  private:
    // Gives a texture still all in its fill colour its pixels.
    void allocate() const;

    int width_ = 0;
    int height_ = 0;
    std::string name_;
    mutable std::vector<glm::u8vec4> pixels_;
    glm::u8vec4 fill_{0};
    mutable bool unallocated_ = false;  // every pixel is fill_, pixels_ is empty
    Filter filter_ = Filter::Linear;
    Wrap wrap_ = Wrap::Repeat;
    std::uint64_t version_ = 1;
};

}  // namespace velorun
