#pragma once

namespace velorun {

// How the slope under the wheels shapes the rider's pitch and speed limit.
// Pitch is in degrees, positive downhill.
class SlopeRules {
  public:
    // The mountain scenes halve every climb; elsewhere steep climbs are eased
    // in above 5 degrees and capped at 8.
    static float adjustedPitch(float pitch, int currentScene);
    static bool halvesClimbs(int currentScene);
    // The flat-road top speed scaled for a climb of this pitch (negative).
    static float climbFactor(float pitch);
    // The speed limit eased toward what the slope allows, once per frame.
    static float maxSpeed(float maxSpeed, float topSpeed, float pitch, float dt);
    // The speed limit of a level that pedals for the player, from the raw pitch.
    static float autoAccelMaxSpeed(float maxSpeed, float topSpeed, float pitch, float dt);

    static constexpr float kDescentGain = 0.35f;
    static constexpr float kClimbSteepness = 11.0f;
    static constexpr float kRadiansPerDegree = 0.017f;
    static constexpr float kAutoDescentGain = 1.3f;
    static constexpr float kAutoDescentRate = 1.5f;
    static constexpr float kAutoClimbGain = 0.3f;
    static constexpr float kAutoClimbFloor = 5.0f;
};

}  // namespace velorun
