#pragma once

namespace velorun {

// Time off the road: any frame on the road clears it, and more than a second
// in a row off it throws the rider.
class OffRoadRule {
  public:
    static constexpr float kFallAfter = 1.0f;  // seconds

    static float outTime(float outTime, bool onRoad, float dt);
    static bool falls(float outTime) { return outTime > kFallAfter; }
};

}  // namespace velorun
