#pragma once

#include "platform/Component.h"

namespace velorun {

// Spins an object about its own up axis.
class RotateShit : public ComponentOf<RotateShit> {
  public:
    float rotateSpeed = 90.0f;  // degrees per second

    void update() override;
};

}  // namespace velorun
