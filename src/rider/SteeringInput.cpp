/*
 * Turns keys, buttons and tilt into a direction, a lean angle and a turn for the frame.
 */
#include "rider/SteeringInput.h"

namespace velorun {

int SteeringInput::direction(bool leftKey, bool leftPressed, bool rightKey, bool rightPressed) {
    if (leftKey || leftPressed) return kLeft;
    if (rightKey || rightPressed) return kRight;
    return kNone;
}

float SteeringInput::leanTarget(int direction) {
    if (direction == kLeft) return kLeanDegrees;
    if (direction == kRight) return -kLeanDegrees;
    return 0.0f;
}

float SteeringInput::turnDegrees(int direction, float tilt, int control, float rotationSpeed,
                                 float dt) {
    float degrees = static_cast<float>(direction) * rotationSpeed * dt;
    // Tilt adds to the key turn and is not capped: 0.5 adds 0.7 of the full rate, so with right
    // held the total is 1.7.
    if (control == kTiltControl) degrees += tilt * kTiltGain * rotationSpeed * dt;
    return degrees;
}

}  // namespace velorun
