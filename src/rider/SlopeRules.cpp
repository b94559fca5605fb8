/*
 * Softens climbs according to the scene and derives speed limits from the slope. The two limit
 * methods ease the running limit towards a target on a slope. At a pitch of exactly zero they
 * return topSpeed at once.
 */
#include "rider/SlopeRules.h"

#include <cmath>

#include "rider/RiderMath.h"

namespace velorun {

namespace {
constexpr int kMountainScene = 1;
constexpr int kAlpineScene = 3;
constexpr float kMountainClimbLimit = -16.0f;
constexpr float kMountainClimbShare = 0.5f;
constexpr float kEasedClimbStart = -5.0f;
constexpr float kEasedClimbShare = 0.5f;
constexpr float kClimbLimit = -8.0f;
}  // namespace

bool SlopeRules::halvesClimbs(int currentScene) {
    return currentScene == kMountainScene || currentScene == kAlpineScene;
}

float SlopeRules::adjustedPitch(float p, int currentScene) {
    if (halvesClimbs(currentScene)) {
        // Clamping before halving makes -8 the steepest result, the same as the cap for other
        // scenes.
        if (p < kMountainClimbLimit) p = kMountainClimbLimit;
        if (p < 0.0f) p *= kMountainClimbShare;
        return p;
    }
    // Only the part beyond -5 is halved, so there is no jump at -5: -9 becomes -7, and -11 just
    // reaches the -8 cap.
    if (p < kEasedClimbStart) p = (p - kEasedClimbStart) * kEasedClimbShare + kEasedClimbStart;
    if (p < kClimbLimit) p = kClimbLimit;
    return p;
}

float SlopeRules::climbFactor(float pitch) {
    // Falls from 1 on the flat to about 0.39 at -5 degrees.
    return std::exp(-kClimbSteepness * std::tan(-kRadiansPerDegree * pitch));
}

float SlopeRules::maxSpeed(float maxSpeed, float topSpeed, float p, float dt) {
    if (p > 0.0f) return RiderMath::lerp(maxSpeed, topSpeed + kDescentGain * p, dt);
    if (p < 0.0f) return RiderMath::lerp(maxSpeed, topSpeed * climbFactor(p), dt);
    return topSpeed;
}

float SlopeRules::autoAccelMaxSpeed(float maxSpeed, float topSpeed, float q, float dt) {
    if (q > 0.0f) {
        return RiderMath::lerp(maxSpeed, topSpeed + kAutoDescentGain * q, kAutoDescentRate * dt);
    }
    if (q < 0.0f) {
        float eased = RiderMath::lerp(maxSpeed, topSpeed + kAutoClimbGain * q, dt);
        return eased < kAutoClimbFloor ? kAutoClimbFloor : eased;
    }
    return topSpeed;
}

}  // namespace velorun
