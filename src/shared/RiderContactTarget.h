#pragma once

#include "platform/Component.h"

namespace velorun {

// What the player's rider does to the traffic it runs into, without knowing its classes: a car
// struck stops colliding, a rival bumped is pushed past. Cars and rival riders implement it.
class RiderContactTarget : public Component {
  public:
    virtual void struckByRider() {}
    // Sent on at `speed`, swerving to `offset` across the road.
    virtual void pushedPastBy(float speed, float offset) {
        (void)speed;
        (void)offset;
    }
};

}  // namespace velorun
