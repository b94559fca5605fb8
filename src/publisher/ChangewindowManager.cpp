/*
 * Turns each panel's call into a fixed state number from 3 to 6 and hands it to
 * RewardController::notify; the instance itself adds nothing to what is sent, since send is
 * static.
 */
#include "publisher/ChangewindowManager.h"

#include "publisher/RewardController.h"

namespace velorun {

std::unique_ptr<ChangewindowManager> ChangewindowManager::instance;

ChangewindowManager& ChangewindowManager::Instance() {
    if (!instance) instance = std::make_unique<ChangewindowManager>();
    return *instance;
}

void ChangewindowManager::send(int state) {
    RewardController::notify(state);
}

void ChangewindowManager::ChangeThree() {
    send(kCustomState);
}

void ChangewindowManager::ChangeFour() {
    send(kSettingsState);
}

void ChangewindowManager::ChangeFree() {
    send(kPauseState);
}

void ChangewindowManager::ChangeSix() {
    send(kRecordState);
}

}  // namespace velorun
