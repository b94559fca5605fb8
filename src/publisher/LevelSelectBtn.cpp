/*
 * Runs one level button against the stored unlock level. fixedUpdate() keeps the lock picture in
 * line with it, and LoadSelectScene() answers a click by opening the scene, offering a video or
 * showing a tip. A confirmed video only raises the stored level; the lock then goes at a following
 * fixed update, and it takes another click to open the scene.
 */
#include "publisher/LevelSelectBtn.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/UiButton.h"
#include "publisher/Constant.h"
#include "publisher/LocalizationManager.h"
#include "publisher/RewardController.h"
#include "shared/ProfileKeys.h"

namespace velorun {

int LevelSelectBtn::unlocked() const {
    return prefs().getInt(ProfileKeys::UnlockLevel, kFirstLevel);
}

void LevelSelectBtn::start() {
    if (!lockImg) {
        if (Transform* child = transform().find(kLockChild)) lockImg = &child->gameObject();
    }
    if (levelName == kFirstLevel) {
        if (lockImg) lockImg->setActive(false);
        // A missing key already reads as 1 through the default, so only a stored 0 is raised.
        if (prefs().getInt(ProfileKeys::UnlockLevel, kFirstLevel) == 0) {
            prefs().setInt(ProfileKeys::UnlockLevel, kFirstLevel);
        }
    }
    if (auto* button = gameObject().getComponent<UiButton>()) {
        button->onClick().addBinding(*this, "LoadSelectScene");
    }
}

void LevelSelectBtn::fixedUpdate() {
    if (!lockImg) return;
    const bool locked = unlocked() < levelName;
    // Compared first, so the object is switched only on a change.
    if (lockImg->activeSelf() != locked) lockImg->setActive(locked);
}

void LevelSelectBtn::remap(const CloneMap& map) {
    lockImg = map.map(lockImg);
}

bool LevelSelectBtn::runOperation(std::string_view op) {
    return dispatch<LevelSelectBtn>(op, {{"LoadSelectScene", &LevelSelectBtn::LoadSelectScene}});
}

void LevelSelectBtn::tip(std::string_view zh, std::string_view en) {
    Constant* bridge = Constant::instance();
    if (!bridge) return;
    // The overlay's language; the stored one until the manager has been made.
    const LocalizationManager* manager = LocalizationManager::existing();
    // Any code other than "zh" gets the English tip.
    const std::string language =
        manager ? manager->language : prefs().getString(ProfileKeys::OverlayLang);
    bridge->showTip(language == LocalizationManager::chinese ? zh : en);
}

void LevelSelectBtn::LoadSelectScene() {
    const int u = unlocked();
    // With 3 unlocked, levels 1 to 3 open at once, level 4 can be had for a video while isReward
    // is set, and level 5 only brings the tip to unlock the previous one first.
    if (levelName <= u) {
        if (!engine().loadScene(std::to_string(levelName))) {
            Log::error("LevelSelectBtn: there is no scene named '{}'", levelName);
        }
        prefs().setInt(ProfileKeys::CurrentLevel, levelName);
        return;
    }
    RewardController* controller = RewardController::Instance();
    if (!controller || !controller->isReward) {
        tip("关卡还未解锁", "Levels have not been unlocked");
        return;
    }
    if (levelName == u + 1) {
        Constant* bridge = Constant::instance();
        if (!bridge) return;
        Prefs* store = &prefs();
        const int level = levelName;
        // The action captures the store and the number but not the button, since the confirmation
        // may come after the button is gone. The store has to outlive the pending video.
        bridge->openVideo([store, level] {
            Log::info("解锁新关卡");
            store->setInt(ProfileKeys::UnlockLevel, level);
        });
        return;
    }
    tip("请先解锁之前的关卡", "Please unlock the previous level first");
}

}  // namespace velorun
