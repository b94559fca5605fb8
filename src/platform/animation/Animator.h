#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimationUpdateMode.h"
#include "platform/animation/AnimatorController.h"

namespace velorun {

// Runs an AnimatorController on its object: holds the bool parameters, takes the first
// transition whose conditions hold, advances the current state's time by frame time x speed
// and poses the object's tree after the game's updates. Cadence follows speed.
class Animator : public ComponentOf<Animator> {
  public:
    // Starts over in the controller's first state with the parameters at their defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names are ignored (getBool answers false).
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Jumps to a state at once, at `normalizedTime`; false, nothing changed, when unknown.
    bool play(std::string_view stateName, float normalizedTime = 0.0f);

    // Empty with no controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const;
    // Cycles of the current state played since it was entered (1.5: halfway through the
    // second); a state that does not loop stops at 1.
    float normalizedTime() const { return normalizedTime_; }
    bool inTransition() const { return blendFrom_ >= 0; }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

    void lateUpdate() override;

  private:
    void takeTransition();
    void enter(int state, float normalizedTime, float blendSeconds);
    float advance(int state, float normalizedTime, float cycles) const;
    static float phaseOf(const AnimatorController::State& state, float normalizedTime);
    void pose(int state, float normalizedTime, float weight);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::uint8_t> values_;
    int current_ = -1;
    float normalizedTime_ = 0.0f;
    int blendFrom_ = -1;
    float blendFromTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    float blendSeconds_ = 0.0f;
    float speed_ = 1.0f;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
};

}  // namespace velorun
