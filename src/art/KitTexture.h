#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace velorun {

// Jersey (maillot) and shorts (culote) patterns. A pattern is where colour 2 lies over
// colour 1 on the garment's texture square: u runs once round the body (0 back centre,
// 0.25 right side, 0.5 front centre, 0.75 left side), v runs up (jersey: waist 0 to neck 1;
// shorts: leg hem 0 to waistband 1). On the shorts each leg takes one half of u (right leg
// 0-0.5, left leg 0.5-1).
//
// The rider wears each garment as colour 1 with colour 2 painted over it where the pattern's
// mask covers (one pass, see RiderModel), so a colour change never rebuilds a texture. bake() puts
// both colours into one opaque image for previews.
class KitTexture {
  public:
    enum class Garment { Jersey, Shorts };

    static constexpr int jerseyPatternCount = 10;
    static constexpr int shortsPatternCount = 7;
    static constexpr int size = 128;

    static int patternCount(Garment garment);
    // Pattern numbers are 1-based; out of range falls back to pattern 1.
    static int validPattern(Garment garment, int pattern);
    static std::string_view patternName(Garment garment, int pattern);
    // The resource name of the mask: "Maillot-3", "Culote-7".
    static std::string textureName(Garment garment, int pattern);

    // How much of colour 2 shows at uv, 0 to 1 (1 inside the pattern).
    static float coverage(Garment garment, int pattern, glm::vec2 uv);
    // White, with alpha = coverage (edges smoothed).
    static std::shared_ptr<Texture> mask(Garment garment, int pattern);
    // Opaque: colour 1 blended to colour 2 by coverage.
    static std::shared_ptr<Texture> bake(Garment garment, int pattern, const glm::vec4& colour1,
                                         const glm::vec4& colour2);

  private:
    static float jerseyCoverage(int pattern, glm::vec2 uv);
    static float shortsCoverage(int pattern, glm::vec2 uv);
    static float smoothCoverage(Garment garment, int pattern, int x, int y);
    // Smoothed coverage of each texel, row by row from the bottom.
    static std::vector<float> coverageGrid(Garment garment, int pattern);
};

}  // namespace velorun
