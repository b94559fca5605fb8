#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace velorun {

class Animator;
class AnimatorController;
class Resources;

// Makes a button pulse to draw the eye. The pulse steps on game time; once the game is
// paused the button's own animator takes over, running on real time.
class ButtonScaleEff : public ComponentOf<ButtonScaleEff> {
  public:
    static constexpr const char* kControllerPath = "Mys/Animations/Controller/ButtonScale";
    static constexpr float kDefaultStart = 1.0f;
    static constexpr float kDefaultEnd = 1.4f;
    static constexpr float kStep = 0.01f;

    float scaleStartValue = kDefaultStart;
    float scaleEndValue = kDefaultEnd;
    float scaleCD = 0.015f;
    Animator* animator = nullptr;  // the button's own, taken when shown
    bool isAdd = true;

    // The pulse that runs while the game is paused, between 1 and 1.4 in real time.
    static std::shared_ptr<AnimatorController> makePulseController();
    static void registerController(Resources& resources);

    void onEnable() override;
    void fixedUpdate() override;
    void remap(const CloneMap& map) override;

  private:
    Routine pulse();
};

}  // namespace velorun
