#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace velorun {

// The sun: a directional light shining along its object's forward axis.
class Light : public ComponentOf<Light> {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    // The scene's ambient light when it has no RenderSettings.
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    bool shadows = true;
};

}  // namespace velorun
