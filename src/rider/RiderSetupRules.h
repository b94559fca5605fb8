#pragma once

#include <cstddef>
#include <string_view>

#include "shared/StageType.h"

namespace velorun {

// The choices the rider makes once when a race scene starts.
class RiderSetupRules {
  public:
    // The game mode a stage type selects; a type that selects none keeps the
    // mode set on the scene object.
    static int gameMode(std::string_view stageType, int sceneGameMode);
    static int gameMode(StageType type, int sceneGameMode);
    // The rider starts one waypoint behind the rival grid. The route is a loop,
    // so a grid at waypoint 0 puts the rider on the last waypoint.
    static int startWaypoint(int provisionalStart, std::size_t waypointCount);
    // Index into a pattern list from the 1-based pattern number kept in the
    // profile; a number outside the list reads as the first pattern.
    static std::size_t patternIndex(int pattern, std::size_t patternCount);
};

}  // namespace velorun
