/*
 * Runs one reward window: its late close button and the hand-over of its three button presses.
 * Each time the window is enabled, a routine hides the close button, waits if asked and brings it
 * back. Presses arrive by operation name and go to the canvas found among the window's parents.
 */
#include "publisher/RewardPanel.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"

namespace velorun {

void RewardPanel::onEnable() {
    if (!closeBtn) {
        Transform* child = transform().find(kCloseButton);
        if (!child) {
            Log::error("未找到指定对象，请添加后再试");
            return;
        }
        closeBtn = &child->gameObject();
    }
    startRoutine(showCloseButton());
}

void RewardPanel::remap(const CloneMap& map) {
    // Points a copied window at its own close button through the clone map.
    closeBtn = map.map(closeBtn);
}

bool RewardPanel::runOperation(std::string_view op) {
    return dispatch<RewardPanel>(op, {{"Close", &RewardPanel::Close},
                                      {"GetReward", &RewardPanel::GetReward},
                                      {"DoubleReward", &RewardPanel::DoubleReward}});
}

Routine RewardPanel::showCloseButton() {
    RewardController* controller = RewardController::Instance();
    // With no controller alive, the window both waits and animates.
    const bool delay = controller ? controller->isDelayShows : true;
    const bool animate = controller ? controller->isShowAni : true;
    closeBtn->setActive(false);
    if (delay) co_await WaitRealSeconds{delayTime};
    if (!animate) {
        closeBtn->setActive(true);
        co_return;
    }
    Transform& t = closeBtn->transform();
    // Shrunk before it is activated, so the button never shows at full size first. From 0.1 it
    // grows by 0.1 a step, so about nine steps bring it to full size.
    t.setLocalScale({kStartScale, kStartScale, 1.0f});
    closeBtn->setActive(true);
    while (t.localScale().x < 1.0f) {
        co_await WaitRealSeconds{kStepSeconds};
        const glm::vec3 s = t.localScale();
        t.setLocalScale({s.x + kGrowStep, s.y + kGrowStep, s.z});
    }
}

RewardCanvas* RewardPanel::canvas() const {
    RewardCanvas* c = gameObject().getComponentInParent<RewardCanvas>();
    if (!c) Log::error("reward window '{}' is not inside a reward canvas", gameObject().name());
    return c;
}

void RewardPanel::Close() {
    if (RewardCanvas* c = canvas()) c->OnCloseBtnClick(*this);
}

void RewardPanel::GetReward() {
    if (RewardCanvas* c = canvas()) c->OnGetRewardBtnClick(*this);
}

void RewardPanel::DoubleReward() {
    if (RewardCanvas* c = canvas()) c->OnDoubleRewardBtnClick(*this);
}

}  // namespace velorun
