/*
 * Picks one riding pose by testing pitch, speed and speed gain in priority order.
 */
#include "rider/RidingPose.h"

namespace velorun {

RidingPose::Pose RidingPose::pose(float pitch, float speed, float gain) {
    if (pitch < kClimbPitch) return {false, true, false, false, 1.0f};
    // Must come before the freewheel test, since speeds above 17 also pass its 12.
    if (pitch > kDescentPitch && speed > kTuckSpeed) return {false, false, false, true, 1.0f};
    if (pitch > kDescentPitch && speed > kFreewheelSpeed) {
        return {false, false, true, false, kFreewheelPlayback};
    }
    if (gain > 0.0f) return {false, true, false, false, 1.0f};
    return {true, false, false, false, 1.0f};
}

}  // namespace velorun
