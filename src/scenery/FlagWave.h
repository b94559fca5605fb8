#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"

namespace velorun {

// Ripples the cloth mesh of its own object with a sine over the vertex coordinates and turns
// the cloth slowly towards the wind heading. Works on the mesh of its own renderer (a flag
// owns its cloth mesh); a renderer marked static is left alone.
class FlagWave : public ComponentOf<FlagWave> {
  public:
    static constexpr float kRandomSpeedShare = 0.25f;

    float speed = 1.0f;
    int windDirection = 0;  // degrees about the vertical axis
    int globalScale = 20;   // spatial frequency of the ripple
    bool randomize = false;
    float scaleX = 0.01f;
    float scaleY = 0.01f;
    float scaleZ = 0.02f;
    bool waveX = true;
    bool waveY = true;
    bool waveZ = true;
    std::vector<glm::vec3> baseHeight;  // rest shape, taken on the first frame

    void start() override;
    void update() override;

    // The displacement of one rest vertex at time t (seconds since the game started).
    glm::vec3 waved(const glm::vec3& rest, float t) const;
};

}  // namespace velorun
