#pragma once

#include "platform/Component.h"

namespace velorun {

// Something the spawners leave at a waypoint of the route: energy, a coin or an obstacle.
// The tags tell the pickups apart; the autopilot bends its line through them by `current`.
class RoutePickup : public Component {
  public:
    static constexpr const char* kPowTag = "Pow";
    static constexpr const char* kCoinTag = "Coin";

    int current = 0;  // the waypoint it stands at
};

}  // namespace velorun
