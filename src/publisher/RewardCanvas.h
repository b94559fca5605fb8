#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace velorun {

class GameObject;
class RewardPanel;

// One set of the publisher's reward windows over a shared backdrop. A window is opened by
// name from outside (a scene button or the host) and closed by one of its three buttons;
// the claim buttons play a rewarded video first. The opening animation runs in real time,
// so it plays over a paused race.
class RewardCanvas : public ComponentOf<RewardCanvas> {
  public:
    static constexpr const char* kBackdrop = "RewardPanel";
    static constexpr int kTokenWindow = 1;
    static constexpr int kLevelWindow = 2;
    static constexpr int kBikeWindow = 7;
    static constexpr int kTokenReward = 1000;
    // Opening animation: from a tenth, overshoot to 1.2, settle just below 1.
    static constexpr float kStartScale = 0.1f;
    static constexpr float kOvershoot = 1.2f;
    static constexpr float kGrowStep = 0.075f;
    static constexpr float kShrinkStep = 0.05f;
    static constexpr float kStepSeconds = 0.01f;

    std::vector<GameObject*> rewardPanels;  // set on the scene object
    GameObject* rewardPanel = nullptr;      // the backdrop, found at start

    void start() override;
    void remap(const CloneMap& map) override;

    void ShowThisRewardPanel(std::string_view rewardPanelName);
    void OnCloseBtnClick(RewardPanel& panel);
    void OnGetRewardBtnClick(RewardPanel& panel);
    void OnDoubleRewardBtnClick(RewardPanel& panel);

  private:
    Routine openWindow(GameObject& window);
    void grant(int panelState);
};

}  // namespace velorun
