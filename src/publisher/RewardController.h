#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class RewardCanvas;

// Tells the host layer which screen the game shows, and owns the publisher's reward windows
// (a portrait and a landscape set) and the overlay's display flags. Lives for the whole run;
// the first one created is the instance every sender reaches.
class RewardController : public ComponentOf<RewardController> {
  public:
    static constexpr const char* kObjectName = "RewardController";
    static constexpr const char* kPortraitCanvas = "RewardCanvas_Portrait";
    static constexpr const char* kLandscapeCanvas = "RewardCanvas_Landscape";

    // Set on the scene object.
    bool isPortrait = true;
    bool isShowAni = true;
    bool isDelayShows = true;
    bool isReward = false;  // the host's answer, taken at start
    bool isShowNativeIcon = true;
    // The shown window set; nullptr when the sets are missing.
    RewardCanvas* currentCanvas = nullptr;

    static RewardController* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;
    void start() override;
    // Shows the set that matches isPortrait and hides the other.
    void chooseCanvas();

    // A plain forward of the screen state to the bridge; the panel name is for the caller's
    // record only and is not sent.
    void ChangeThePanelState(int state, std::string_view rewardPanel = {});
    // The notification through the live controller; logged and dropped when there is none.
    static void notify(int state, std::string_view rewardPanel = {});

  private:
    static RewardController* instance_;
};

}  // namespace velorun
