#include "publisher/RewardController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "publisher/Constant.h"

namespace velorun {

RewardController* RewardController::instance_ = nullptr;

void RewardController::awake() {
    gameObject().dontDestroyOnLoad();
    if (!instance_) instance_ = this;
}

void RewardController::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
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
