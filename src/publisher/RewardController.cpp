/*
 * Holds the run's shared controller, picks the reward canvas for the orientation and forwards
 * screen states to the bridge. Panels call the static notify(), which goes through the instance to
 * the bridge; if either is absent, the state is logged and dropped, not queued.
 */
#include "publisher/RewardController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "publisher/Constant.h"
#include "publisher/RewardCanvas.h"

namespace velorun {

RewardController* RewardController::instance_ = nullptr;

void RewardController::awake() {
    gameObject().dontDestroyOnLoad();
    // The first controller to wake keeps the role; a later one does not replace it.
    if (!instance_) instance_ = this;
}

void RewardController::onDestroy() {
    // The check keeps a duplicate's destruction from clearing the pointer to the registered
    // controller.
    if (instance_ == this) instance_ = nullptr;
}

void RewardController::start() {
    chooseCanvas();
    if (Constant* bridge = Constant::instance()) {
        isReward = bridge->getReward();
    } else {
        Log::info("RewardController: no bridge alive at start; rewarded videos are not offered");
    }
}

void RewardController::chooseCanvas() {
    Transform* portrait = transform().find(kPortraitCanvas);
    Transform* landscape = transform().find(kLandscapeCanvas);
    // Both canvases are required although one is shown, because the other has to be hidden. If
    // either is missing, neither is touched and currentCanvas is null.
    if (!portrait || !landscape) {
        Log::error("RewardController: reward canvas not found ({} and {} are needed)",
                   kPortraitCanvas, kLandscapeCanvas);
        currentCanvas = nullptr;
        return;
    }
    GameObject& shown = isPortrait ? portrait->gameObject() : landscape->gameObject();
    GameObject& hidden = isPortrait ? landscape->gameObject() : portrait->gameObject();
    shown.setActive(true);
    hidden.setActive(false);
    currentCanvas = shown.getComponent<RewardCanvas>();
}

void RewardController::ChangeThePanelState(int state, std::string_view rewardPanel) {
    (void)rewardPanel;
    if (Constant* bridge = Constant::instance()) {
        bridge->changeState(state);
    } else {
        Log::info("screen state {} not sent: no bridge alive", state);
    }
}

void RewardController::notify(int state, std::string_view rewardPanel) {
    if (instance_) {
        instance_->ChangeThePanelState(state, rewardPanel);
    } else {
        Log::info("screen state {} not sent: no reward controller alive", state);
    }
}

}  // namespace velorun
