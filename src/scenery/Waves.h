#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"

namespace velorun {

// Heaves the water surface mesh of its own object: a travelling sine plus drifting Perlin
// noise on every vertex's height. The noise is never negative, so the surface rides on
// average about half of noiseStrength above its rest height.
class Waves : public ComponentOf<Waves> {
  public:
    static constexpr float kNoiseDrift = 0.1f;

    float scale = 10.0f;  // sine amplitude
    float speed = 1.0f;
    float noiseStrength = 4.0f;
    float noiseWalk = 1.0f;             // noise offset along x
    std::vector<glm::vec3> baseHeight;  // rest shape, taken on the first frame

    void update() override;

    // One rest vertex at time t (seconds since the game started).
    glm::vec3 heaved(const glm::vec3& rest, float t) const;
};

}  // namespace velorun
