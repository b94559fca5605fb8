#pragma once

namespace velorun {

// Which riding animation plays: climbing out of the saddle, tucked on a fast
// descent, freewheeling downhill, sprinting while gaining speed, or normal.
class RidingPose {
  public:
    struct Pose {
        bool normal;
        bool sprint;
        bool downhill;
        bool downHill2;
        float playbackSpeed;
        friend bool operator==(const Pose&, const Pose&) = default;
    };

    static constexpr float kClimbPitch = -4.0f;
    static constexpr float kDescentPitch = 6.0f;
    static constexpr float kTuckSpeed = 17.0f;
    static constexpr float kFreewheelSpeed = 12.0f;
    static constexpr float kFreewheelPlayback = 1.25f;

    // pitch in degrees (positive downhill); gain is this frame's speed change.
    static Pose pose(float pitch, float speed, float gain);
};

}  // namespace velorun
