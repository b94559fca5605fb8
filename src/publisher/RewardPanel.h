#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace velorun {

class GameObject;
class RewardCanvas;

// One reward window: its kind, and a close button that appears late (after delayTime, in
// real time) so the player looks at the offer first. Its three buttons bind to the
// operations "Close", "GetReward" and "DoubleReward", which hand the window to its canvas.
class RewardPanel : public ComponentOf<RewardPanel> {
  public:
    static constexpr const char* kCloseButton = "CloseBtn";
    static constexpr float kStartScale = 0.1f;
    static constexpr float kGrowStep = 0.1f;
    static constexpr float kStepSeconds = 0.005f;

    int panelState = 1;  // 1 tokens, 2 level unlock, 7 bike unlock
    bool isChangeState = true;
    GameObject* closeBtn = nullptr;  // the child "CloseBtn" when not set
    float delayTime = 3.0f;

    void onEnable() override;
    void remap(const CloneMap& map) override;
    bool runOperation(std::string_view op) override;

    void Close();
    void GetReward();
    void DoubleReward();

  private:
    Routine showCloseButton();
    RewardCanvas* canvas() const;
};

}  // namespace velorun
