/*
 * Plays the native layer's part inside the process. Each method name that arrives is recorded,
 * then compared with the few names that have an effect here. A timed video is a countdown:
 * call("openVideo") starts it, update() runs it down and keeps the sponsor card in step, and
 * confirmVideo() reports the end to the scene's RewardNode.
 */
#include "publisher/DesktopHost.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "publisher/LocalizationManager.h"
#include "publisher/OverlayBuilder.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "publisher/SponsorCard.h"
#include "shared/Language.h"

namespace velorun {

namespace {
// Drops the oldest entry before adding to a full list, so 256 entries stay 256.
template <class T>
void keepRecent(std::vector<T>& history, T value) {
    if (history.size() >= DesktopHost::kHistoryLimit) history.erase(history.begin());
    history.push_back(std::move(value));
}
}  // namespace

void DesktopHost::note(std::string_view method) {
    keepRecent(callsMade_, std::string(method));
}

void DesktopHost::call(std::string_view method) {
    note(method);
    if (method == "openVideo") {
        if (videoSeconds <= 0.0f) {
            confirmVideo();
        } else {
            // A request made during a video restarts the countdown at full length, so the two end
            // in a single confirmation.
            videoLeft_ = videoSeconds;
            sponsorCard().show(videoSeconds);
        }
    } else if (method == "exit") {
        engine().quit();
    }
}

void DesktopHost::call(std::string_view method, int argument) {
    note(method);
    if (method == "changeState") keepRecent(statesSent_, argument);
}

void DesktopHost::call(std::string_view method, std::string_view argument) {
    note(method);
    if (method == "showTip") {
        Log::info("tip: {}", argument);
        keepRecent(tipsShown_, std::string(argument));
    }
}

// A name without a setting answers 0, as callBool() answers false and callString() an empty
// string.
int DesktopHost::callInt(std::string_view method) {
    note(method);
    if (method == "getAge") return age;
    if (method == "getStatus") return status;
    if (method == "getPlan") return plan;
    return 0;
}

bool DesktopHost::callBool(std::string_view method) {
    note(method);
    if (method == "getReward") return rewardOffered;
    if (method == "getAdProj") return adProject;
    return false;
}

std::string DesktopHost::callString(std::string_view method) {
    note(method);
    if (method == "getChannel") return channel;
    return {};
}

void DesktopHost::openPendingWindow() {
    RewardController* controller = RewardController::Instance();
    // Asked for once the menu's overlay is there.
    if (!controller || !controller->currentCanvas || !world().find(OverlayBuilder::kRootName)) {
        // openWindow stays set, so update() tries again next frame.
        return;
    }
    controller->currentCanvas->ShowThisRewardPanel(openWindow);
    openWindow.clear();
}

void DesktopHost::update() {
    if (!openWindow.empty()) openPendingWindow();
    if (videoLeft_ <= 0.0f) return;
    // The video plays in real time, whatever the game's time scale.
    videoLeft_ -= time().unscaledDeltaTime();
    if (videoLeft_ > 0.0f) {
        sponsorCard().setLeft(videoLeft_);
        return;
    }
    // Both are reset before the confirmation because the rewarded action may open another video,
    // which sets the countdown and shows the card again; resetting afterwards would cancel it.
    // With 3 s and frames of 0.5 s, five frames update the card and the sixth arrives here.
    videoLeft_ = 0.0f;
    sponsorCard().hide();
    confirmVideo();
}

// Built on first use, so a host that never plays a timed video need not have a card.
SponsorCard& DesktopHost::sponsorCard() {
    if (!card_) card_ = &SponsorCard::build(world(), gameObject());
    return *card_;
}

void DesktopHost::confirmVideo() {
    if (RewardNode* node = world().findObjectOfType<RewardNode>()) {
        node->RewardSuccess();
    } else {
        Log::error("DesktopHost: a video was watched but no RewardNode is there to hear it");
    }
}

std::optional<std::string_view> DesktopHost::overlayLanguage() const {
    if (!menuLanguage) return std::nullopt;
    return *menuLanguage == Language::Chinese ? LocalizationManager::chinese
                                              : LocalizationManager::english;
}

}  // namespace velorun
