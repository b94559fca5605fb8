#pragma once

#include "platform/Component.h"

namespace velorun {

// An uneven wobble about the own forward axis: two turns per frame whose rates are a sine
// and a cosine with their phases modulated by Speed2.
class StargazerGamma : public ComponentOf<StargazerGamma> {
  public:
    float Speed = 100.0f;
    float Speed2 = 5.0f;
    bool isActive = true;

    void update() override;

    // Degrees of the two turns of one frame at time t.
    static float firstTurn(float speed, float speed2, float dt, float t);
    static float secondTurn(float speed, float speed2, float dt, float t);
};

}  // namespace velorun
