/*
 * Pure rules for race set-up that turn a stage type, grid position or pattern number into the
 * value the rider uses.
 */
#include "rider/RiderSetupRules.h"

#include "shared/Route.h"
#include "shared/StageTypes.h"

namespace velorun {

int RiderSetupRules::gameMode(std::string_view stageType, int sceneGameMode) {
    return gameMode(StageTypes::fromText(stageType), sceneGameMode);
}

int RiderSetupRules::gameMode(StageType type, int sceneGameMode) {
    switch (type) {
        case StageType::Endless:
        case StageType::Specs:
        case StageType::SpecsMount:
        case StageType::EscapedMount:
        case StageType::Survival:
        case StageType::Energy:
            return StageTypes::gameMode(type);
        // A new stage type lands here and keeps the scene's mode until it is added to the list
        // above.
        default:
            return sceneGameMode;
    }
}

int RiderSetupRules::startWaypoint(int provisionalStart, std::size_t waypointCount) {
    // A grid at 5 starts him on 4; with 40 waypoints, a grid at 0 gives -1, which wraps to 39.
    return Route::wrap(provisionalStart - 1, static_cast<int>(waypointCount));
}

std::size_t RiderSetupRules::patternIndex(int pattern, std::size_t patternCount) {
    // The test for below 1 comes first, because a negative number cast to size_t would turn huge.
    // Of 5 patterns, 5 gives index 4 and 6 gives 0.
    if (pattern < 1 || static_cast<std::size_t>(pattern) > patternCount) return 0;
    return static_cast<std::size_t>(pattern - 1);
}

}  // namespace velorun
