#pragma once

#include "platform/Component.h"

namespace velorun {

// A traffic car on the route. Placeholder until the cars drive: only the waypoint the level
// generator hands it.
class CarMover : public ComponentOf<CarMover> {
  public:
    int current = 0;
};

}  // namespace velorun
