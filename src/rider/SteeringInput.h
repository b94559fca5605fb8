#pragma once

namespace velorun {

// Steering from the keys (Z left, X right), the on-screen buttons and the
// device tilt. Keys and buttons turn at the bike's full rate; tilt adds to
// them in tilt mode.
class SteeringInput {
  public:
    static constexpr int kLeft = -1;
    static constexpr int kNone = 0;
    static constexpr int kRight = 1;
    static constexpr int kTiltControl = 1;
    static constexpr float kTiltGain = 1.4f;
    static constexpr float kLeanDegrees = 15.0f;

    // Left wins when both sides are held.
    static int direction(bool leftKey, bool leftPressed, bool rightKey, bool rightPressed);
    // The body leans into the turn: positive rolls to the left.
    static float leanTarget(int direction);
    // Degrees to turn about the rider's up axis this frame; tilt counts only in
    // tilt control mode. tilt is the smoothed sideways acceleration in g.
    static float turnDegrees(int direction, float tilt, int control, float rotationSpeed, float dt);
};

}  // namespace velorun
