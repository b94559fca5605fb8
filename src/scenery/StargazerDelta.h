#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace velorun {

class UiRect;

// Pulses the size of an interface element: it grows towards Scale times its start size, its
// progress jumps back to 0, it shrinks back over about as many frames, and so on. The step
// is fixed per frame (taken from the first frame's time), eased with a squared cosine.
class StargazerDelta : public ComponentOf<StargazerDelta> {
  public:
    float Scale = 1.25f;
    float TimePeriod = 2.0f;  // seconds per half pulse at the first frame's rate
    bool isActive = true;
    bool Cosine = true;
    glm::vec2 InitScale{0.0f};
    glm::vec2 EndScale{0.0f};
    UiRect* RT = nullptr;
    glm::vec2 Path{0.0f};
    float PathLength = 0.0f;
    float CurrentScale = 0.0f;
    glm::vec2 EndScaleNormal{0.0f};
    float Speed = 0.0f;
    float Param1 = 0.0f;
    float Param2 = 0.0f;

    void start() override;
    void update() override;
    void remap(const CloneMap& map) override;
};

}  // namespace velorun
