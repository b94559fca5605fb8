#pragma once

#include <memory>

namespace velorun {

class AnimatorController;

// The player rider's animation states and how each poses the rider model and its bike:
// pedalling in the saddle, sprinting out of it, freewheeling and tucked on descents,
// sitting up with the arms raised after a win, and the fall. The riding states switch on
// the bools the rider sets; "Fall" and "Normal" are also played by name.
class RiderAnimator {
  public:
    static constexpr float kCadenceSeconds = 1.0f;  // one crank turn at playback speed 1
    static constexpr float kSprintSeconds = 0.6f;
    static constexpr float kWheelTurnsPerCrank = 3.0f;

    // Shared by every rider; built once.
    static std::shared_ptr<const AnimatorController> controller();

  private:
    static std::shared_ptr<AnimatorController> build();
};

}  // namespace velorun
