#pragma once

#include "platform/Component.h"

namespace velorun {

// Turns its object about its own forward axis back and forth: the rate follows sin(t), so
// the swing repeats every 2 pi seconds and stands still at t = 0 and t = pi.
class StargazerBeta : public ComponentOf<StargazerBeta> {
  public:
    float Speed = 100.0f;
    bool isActive = true;

    void update() override;
};

}  // namespace velorun
