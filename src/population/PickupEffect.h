#pragma once

#include "platform/Component.h"

namespace velorun {

// The burst shown on the rider at a pickup: it grows and rises for a moment, then switches
// itself off, ready to be shown again.
class PickupEffect : public ComponentOf<PickupEffect> {
  public:
    float lifetime = 0.6f;
    float growth = 2.5f;  // scale reached at the end
    float rise = 0.8f;    // units climbed over the lifetime

    void onEnable() override;
    void update() override;

    float elapsed() const { return elapsed_; }

  private:
    float elapsed_ = 0.0f;
    float baseHeight_ = 0.0f;
};

}  // namespace velorun
