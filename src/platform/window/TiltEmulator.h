#pragma once

#include <glm/glm.hpp>

namespace velorun {

// Tilt for machines without an accelerometer: Q leans the "device" left and E
// right (keys clear of the arrows, Z and X that steer), or a gamepad's left
// stick leans it by its deflection. The lean eases in and out like a hand
// turning a phone, and reads as the acceleration a landscape phone would
// report: flat is (0, 0, -1), full lean left is x = -kMaxTiltG.
class TiltEmulator {
  public:
    static constexpr float kMaxTiltG = 0.7f;          // about 44 degrees
    static constexpr float kResponseSeconds = 0.12f;  // smoothing time constant
    static constexpr float kStickDeadZone = 0.15f;

    void setKeys(bool leanLeft, bool leanRight) {
        left_ = leanLeft;
        right_ = leanRight;
    }
    // Stick deflection -1 (left) .. 1 (right); small values are ignored.
    void setStickAxis(float axis);
    // Moves the lean toward its target over `seconds` and returns the acceleration.
    glm::vec3 step(float seconds);

    float lean() const { return lean_; }
    glm::vec3 acceleration() const;

  private:
    float target() const;

    float lean_ = 0.0f;  // -1 .. 1
    float stick_ = 0.0f;
    bool left_ = false;
    bool right_ = false;
};

}  // namespace velorun
