/*
 * Opens and closes reward windows over one backdrop and pays for a confirmed video.
 * ShowThisRewardPanel hides the other windows and starts a routine that grows the named one into
 * view. The claim handlers close the window first, then hand the bridge an action for later; for a
 * plain claim that action ends in grant(), which picks the payout by the window's panelState.
 */
#include "publisher/RewardCanvas.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "publisher/Constant.h"
#include "publisher/PublisherLevelFlags.h"
#include "publisher/RewardController.h"
#include "publisher/RewardPanel.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

// With no controller alive the animation is played.
bool showAnimation() {
    RewardController* controller = RewardController::Instance();
    return controller ? controller->isShowAni : true;
}

void scaleBy(Transform& t, float step) {
    glm::vec3 s = t.localScale();
    t.setLocalScale({s.x + step, s.y + step, s.z});
}

}  // namespace

void RewardCanvas::start() {
    Transform* backdrop = transform().find(kBackdrop);
    if (!backdrop) {
        Log::error("未找到指定对象，无法初始化");
        return;
    }
    rewardPanel = &backdrop->gameObject();
    rewardPanel->setActive(false);
    for (GameObject* window : rewardPanels) {
        if (window) window->setActive(false);
    }
}

void RewardCanvas::remap(const CloneMap& map) {
    for (GameObject*& window : rewardPanels) window = map.map(window);
    rewardPanel = map.map(rewardPanel);
}

// A name that matches no window hides them all and leaves the backdrop as it was.
void RewardCanvas::ShowThisRewardPanel(std::string_view rewardPanelName) {
    if (rewardPanels.empty()) {
        Log::error("未找到指定对象，请添加后再试");
        return;
    }
    for (GameObject* window : rewardPanels) {
        if (!window) continue;
        if (window->name() == rewardPanelName) {
            startRoutine(openWindow(*window));
        } else {
            window->setActive(false);
        }
    }
}

Routine RewardCanvas::openWindow(GameObject& window) {
    if (rewardPanel) rewardPanel->setActive(true);
    if (!showAnimation()) {
        window.setActive(true);
        co_return;
    }
    Transform& t = window.transform();
    // The small scale is set before the window is activated; the other way round it could appear
    // at its old size first.
    t.setLocalScale({kStartScale, kStartScale, 1.0f});
    window.setActive(true);
    // From 0.1, fifteen steps of 0.075 reach 1.225, the first value not below 1.2. Five steps of
    // 0.05 then bring it down to 0.975, so the twenty waits take at least 0.2 seconds.
    while (t.localScale().x < kOvershoot) {
        co_await WaitRealSeconds{kStepSeconds};
        scaleBy(t, kGrowStep);
    }
    while (t.localScale().x > 1.0f) {
        co_await WaitRealSeconds{kStepSeconds};
        scaleBy(t, -kShrinkStep);
    }
}

void RewardCanvas::OnCloseBtnClick(RewardPanel& panel) {
    panel.gameObject().setActive(false);
    if (rewardPanel) rewardPanel->setActive(false);
    Constant* bridge = Constant::instance();
    if (!bridge) {
        Log::info("reward window closed with no bridge alive");
        return;
    }
    // The state is sent only for panels that ask for it, but the native icon is closed either way.
    if (panel.isChangeState) bridge->changeState(panel.panelState);
    bridge->closeNativeIcon();
}

void RewardCanvas::OnGetRewardBtnClick(RewardPanel& panel) {
    // Copied now because the action runs later and should not depend on the panel.
    const int kind = panel.panelState;
    OnCloseBtnClick(panel);
    if (Constant* bridge = Constant::instance()) {
        // The canvas lives for the whole run, so the action may still reach it later.
        const Handle self = handle();
        World* w = &world();
        // The canvas is captured as a handle and resolved when the action runs, so a destroyed
        // canvas leads to the error line and no payout instead of a dangling pointer.
        bridge->openVideo([self, w, kind] {
            Log::info("领取奖励");
            if (auto* canvas = dynamic_cast<RewardCanvas*>(w->resolveComponent(self))) {
                canvas->grant(kind);
            } else {
                Log::error("reward window gone before its video was confirmed; nothing paid");
            }
        });
    }
}

void RewardCanvas::grant(int panelState) {
    switch (panelState) {
        case kTokenWindow:
            Log::info("金币");
            PlayerProfile(prefs()).addGold(kTokenReward);
            break;
        case kLevelWindow:
            Log::info("关卡解锁");
            PublisherLevelFlags::openAll(world(), prefs());
            break;
        case kBikeWindow:
            Log::info("解锁车辆");
            break;
        default:
            break;
    }
}

void RewardCanvas::OnDoubleRewardBtnClick(RewardPanel& panel) {
    OnCloseBtnClick(panel);
    if (Constant* bridge = Constant::instance()) {
        const int kind = panel.panelState;
        bridge->openVideo([kind] { Log::info("领取双倍奖励 {}", kind); });
    }
}

}  // namespace velorun
