#pragma once

#include "platform/Component.h"

namespace velorun {

// A marker arrow that bobs between its upper and lower end points and spins like a top.
// Children of its object: 0 the arrow, 1 the upper end, 2 the lower end.
class BikeArrow : public ComponentOf<BikeArrow> {
  public:
    static constexpr float kBobRate = 2.0f;
    static constexpr float kTurnBack = 0.5f;      // reverses this close to an end point
    static constexpr float kSpinDegrees = 30.0f;  // per second

    void start() override;
    void update() override;

    Transform* arrowTransform = nullptr;
    Transform* upPos = nullptr;
    Transform* downPos = nullptr;
    int dir = 1;  // 1 rising to upPos, -1 sinking to downPos
};

}  // namespace velorun
