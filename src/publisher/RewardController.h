#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

// Tells the host layer which screen the game shows. Lives for the whole run; the first one
// created is the instance every sender reaches.
class RewardController : public ComponentOf<RewardController> {
  public:
    static constexpr const char* kObjectName = "RewardController";

    static RewardController* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;

    // A plain forward of the screen state to the bridge; the panel name is for the caller's
    // record only and is not sent.
    void ChangeThePanelState(int state, std::string_view rewardPanel = {});
    // The notification through the live controller; logged and dropped when there is none.
    static void notify(int state, std::string_view rewardPanel = {});

  private:
    static RewardController* instance_;
};

}  // namespace velorun
