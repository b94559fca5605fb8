/*
 * Sums consecutive time off the road; one frame on it restarts from zero.
 */
#include "rider/OffRoadRule.h"

namespace velorun {

float OffRoadRule::outTime(float outTime, bool onRoad, float dt) {
    return onRoad ? 0.0f : outTime + dt;
}

}  // namespace velorun
