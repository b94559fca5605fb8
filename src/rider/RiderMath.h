#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velorun {

// The interpolations the rider's motion is written in: every factor is clamped
// to [0, 1], so a long frame snaps onto the target instead of overshooting.
class RiderMath {
  public:
    static float clamp01(float t);
    static float lerp(float a, float b, float t);
    // Degrees, along the shorter way around the circle.
    static float lerpAngle(float a, float b, float t);
    // Component-wise, normalised, taking the nearer of q and -q.
    static glm::quat lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
    // Euler x of a transform in (-60, 300] mapped onto a signed pitch: positive nose down.
    static float signedPitch(float eulerX);
};

}  // namespace velorun
