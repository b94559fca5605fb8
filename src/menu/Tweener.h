#pragma once

#include "platform/Component.h"

namespace velorun {

// Pulses the size of a widget between two scales while tweening is on.
class Tweener : public ComponentOf<Tweener> {
  public:
    void start() override;
    void update() override;

    bool tweening = false;
    float size = 1.0f;  // kept for the scene data; nothing reads it
    float minSize = 0.94f;
    float maxSize = 1.06f;
    int dir = 1;
    float factor = 1.0f;
    float tweenSpeed = 0.25f;
};

}  // namespace velorun
