#pragma once

#include <cstdint>
#include <vector>

namespace velorun {

// The smaller levels of an RGBA8 texture, made on the CPU: the driver's own mipmap
// generation builds a blit shader for each texture shape the first time, which on software
// GL is most of the first frame. Each level is what a linear blit to half size gives (a
// 2x2 average for even sizes, the bilinear sample at the new texel's centre otherwise).
class TextureMipmaps {
  public:
    static int levelSize(int size) { return size > 1 ? size / 2 : 1; }
    // `out` becomes the level below the width x height image at `pixels`.
    static void halve(const std::uint8_t* pixels, int width, int height,
                      std::vector<std::uint8_t>& out);
};

}  // namespace velorun
