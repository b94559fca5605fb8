/*
 * Works out the body's next local rotation from the steering direction, slope and speed, holding
 * no state itself.
 */
#include "rider/BodyLean.h"

#include "rider/RiderMath.h"
#include "rider/SteeringInput.h"

namespace velorun {

glm::quat BodyLean::roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::quat BodyLean::step(const glm::quat& body, int direction, float pitch, float speed, float dt) {
    if (direction == SteeringInput::kNone) {
        return RiderMath::lerp(body, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kStraightenRate * dt);
    }
    if (pitch > kLeanPitch && speed > kLeanSpeed) {
        return RiderMath::lerp(body, roll(SteeringInput::leanTarget(direction)), kLeanRate * dt);
    }
    // Steering without a fast descent keeps the present lean, neither adding to it nor
    // straightening it.
    return body;
}

}  // namespace velorun
