/*
 * Stateless interpolation helpers for numbers, angles in degrees and rotations, which all pass
 * their factor through `clamp01`, plus a conversion of wrapped pitch angles.
 */
#include "rider/RiderMath.h"

#include <algorithm>
#include <cmath>

namespace velorun {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
// Euler x above this reads as a climb (the angle wrapped below zero).
constexpr float kWrappedPitch = 300.0f;
}  // namespace

float RiderMath::clamp01(float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    return std::min(t, 1.0f);
}

float RiderMath::lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float RiderMath::lerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which becomes +20, so halfway gives 360. The result
    // is not wrapped back below 360.
    float delta = std::fmod(b - a, kFullTurn);
    if (delta > kHalfTurn) delta -= kFullTurn;
    if (delta < -kHalfTurn) delta += kFullTurn;
    return a + delta * clamp01(t);
}

glm::quat RiderMath::lerp(const glm::quat& a, const glm::quat& b, float t) {
    float k = clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative avoids
    // the long way round.
    glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat q(a.w + (target.w - a.w) * k, a.x + (target.x - a.x) * k, a.y + (target.y - a.y) * k,
                a.z + (target.z - a.z) * k);
    // A straight mix of two unit quaternions is shorter than one, so it is scaled back to a valid
    // rotation.
    return glm::normalize(q);
}

glm::quat RiderMath::slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

float RiderMath::signedPitch(float eulerX) {
    // 350 becomes -10, while 300 itself stays as it is.
    return eulerX > kWrappedPitch ? eulerX - kFullTurn : eulerX;
}

}  // namespace velorun
