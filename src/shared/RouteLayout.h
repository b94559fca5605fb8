#pragma once

#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// The route the level generator laid out for the race, as the rider, the rivals, the cars and
// the spawners read it when they start: the waypoints in riding order, the waypoint the grid
// left the player behind and the peloton's pace. The race's level generator is the one
// implementation; the others find it on its object by name.
class RouteLayout : public Component {
  public:
    static constexpr const char* kObjectName = "LevelGenerator";

    std::vector<GameObject*> waypointArray;
    int provisionalStart = 0;
    float pelotonSpeed = 0.0f;
};

}  // namespace velorun
