#pragma once

#include <glm/gtc/quaternion.hpp>

namespace velorun {

// The rider's body leans into a turn only on a fast descent; it straightens
// as soon as no steering is held.
class BodyLean {
  public:
    static constexpr float kLeanPitch = 6.0f;   // degrees downhill
    static constexpr float kLeanSpeed = 12.0f;  // units per second
    static constexpr float kLeanRate = 3.0f;
    static constexpr float kStraightenRate = 5.0f;

    // The body's next local rotation.
    static glm::quat step(const glm::quat& body, int direction, float pitch, float speed, float dt);
    static glm::quat roll(float degrees);
};

}  // namespace velorun
