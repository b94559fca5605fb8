#pragma once

namespace velorun {

// The sideways tilt of the device as steering reads it: the raw accelerometer
// is noisy and spikes when the phone is bumped, so it is smoothed, clamped to
// a full side-on tilt, and a phone held nearly level steers straight.
class TiltFilter {
  public:
    static constexpr float kSmoothingRate = 12.0f;  // per second
    static constexpr float kLimit = 1.0f;           // g
    static constexpr float kDeadZone = 0.02f;       // g

    // Feeds one frame of the raw x acceleration (g); returns the filtered tilt.
    float update(float rawX, float dt);
    float value() const { return value_; }
    void reset() { smoothed_ = value_ = 0.0f; }

  private:
    float smoothed_ = 0.0f;
    float value_ = 0.0f;
};

}  // namespace velorun
