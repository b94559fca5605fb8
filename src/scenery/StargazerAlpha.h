#pragma once

#include "platform/Component.h"

namespace velorun {

// Spins its object about its own forward axis at a steady rate (Speed x 3 degrees a second).
class StargazerAlpha : public ComponentOf<StargazerAlpha> {
  public:
    static constexpr float kRateFactor = 3.0f;

    float Speed = 50.0f;
    bool isActive = true;

    void update() override;
};

}  // namespace velorun
