#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace velorun {

// Scene-wide look: distance fog so the road fades into the sky instead of
// ending at a hard edge, the ambient light, and how far the sun's shadows
// reach. A scene without one gets these defaults (ambient then comes from the
// sun's Light).
class RenderSettings : public ComponentOf<RenderSettings> {
  public:
    bool fog = true;
    // Exponential-squared fog: visibility exp(-(density * distance)^2).
    float fogDensity = 0.0035f;
    // On: the fog takes each camera's background colour, so far objects melt
    // into the sky. Off: fogColor.
    bool fogFollowsBackground = true;
    glm::vec3 fogColor{0.72f, 0.8f, 0.9f};
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    // Shadows cover this many metres in front of the camera.
    float shadowDistance = 70.0f;
};

}  // namespace velorun
