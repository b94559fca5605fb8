#pragma once

#include "platform/Component.h"

namespace velorun {

// A rival rider on the route. Placeholder until the rivals ride: only the fields the level
// generator and the finish line write.
class MoveWaypoints : public ComponentOf<MoveWaypoints> {
  public:
    float speed = 0.0f;
    int current = 0;
    float offset = 0.0f;
    bool win = false;
};

}  // namespace velorun
