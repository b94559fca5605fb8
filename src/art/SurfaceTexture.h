#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Texture.h"

namespace velorun {

// Tiling detail textures for large surfaces. They are near white: the material colour gives
// the hue and the texture only adds grain, so one texture serves many tints.
class SurfaceTexture {
  public:
    static constexpr int size = 64;

    static std::shared_ptr<Texture> asphalt();
    static std::shared_ptr<Texture> grass();
    static std::shared_ptr<Texture> gravel();
    // Black and white squares, `cells` across and `cells` up (finish lines).
    static std::shared_ptr<Texture> checker(int cells);
    // Horizontal boards with dark gaps (cabins, fences).
    static std::shared_ptr<Texture> planks();
    // Rows of roof tiles.
    static std::shared_ptr<Texture> tiles();
    // Soft light ripples for water.
    static std::shared_ptr<Texture> ripples();

    // Tileable value noise in [0, 1]: `period` lattice cells across the texture.
    static float tileNoise(float x, float y, int period, std::uint32_t seed);

  private:
    static std::shared_ptr<Texture> grain(const char* name, float blotch, float fleck,
                                          std::uint32_t seed, float warmth);
};

}  // namespace velorun
