/*
 * Holds game time at zero while the panel is enabled and gives its buttons their operations.
 * start() binds them by name and runOperation() turns those names back into calls, so the two
 * lists must agree.
 */
#include "publisher/LinquPanel.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/UiButton.h"
#include "publisher/RewardController.h"
#include "shared/GameDataManager.h"

namespace velorun {

void LinquPanel::start() {
    bind(chekuBtn, "GoToGarage");
    bind(jixuBtn, "Hide");
    bind(closeBtn, "Hide");
}

void LinquPanel::bind(GameObject* button, std::string_view op) {
    // An unset button is skipped silently; an object without a UiButton is logged.
    if (!button) return;
    if (auto* control = button->getComponent<UiButton>()) {
        control->onClick().addBinding(*this, op);
    } else {
        Log::error("LinquPanel: '{}' is not a button", button->name());
    }
}

void LinquPanel::onEnable() {
    RewardController::notify(kState);
    time().setTimeScale(0.0f);
}

void LinquPanel::onDisable() {
    // Sets normal speed, whatever the scale was before the panel opened.
    time().setTimeScale(1.0f);
}

void LinquPanel::remap(const CloneMap& map) {
    chekuBtn = map.map(chekuBtn);
    jixuBtn = map.map(jixuBtn);
    closeBtn = map.map(closeBtn);
}

bool LinquPanel::runOperation(std::string_view op) {
    return dispatch<LinquPanel>(
        op, {{"GoToGarage", &LinquPanel::GoToGarage}, {"Hide", &LinquPanel::Hide}});
}

void LinquPanel::GoToGarage() {
    GameDataManager::Instance().istrue = true;
    engine().loadScene(kMenuScene);
}

void LinquPanel::Hide() {
    // Disabling the object leads to onDisable(), which restarts time.
    gameObject().setActive(false);
}

}  // namespace velorun
