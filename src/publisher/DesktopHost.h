#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "publisher/Channel.h"
#include "publisher/HostBridge.h"

namespace velorun {

class SponsorCard;

// The host layer on the desktop: answers the bridge's queries with its settings, shows tips
// in the log, and confirms every rewarded video on the frame loop, at once or after a short
// sponsor card. It also decides whether the scenes' bridges run in test mode: the game on
// the desktop turns it off; tests keep it unless they ask the host for answers.
//
// Answers and their defaults (what the game sets on the desktop, command-line option in
// brackets): getChannel "xiaomi" ("overseas" unless the locale is Chinese) [--channel],
// getAge 8 [--age], getReward true [--no-reward], getStatus 0, getAdProj true, getPlan 0;
// videos confirmed at once (after 3 s) [--video-seconds]; tips written to the log; no reward
// window opened [--reward-window].
class DesktopHost : public ComponentOf<DesktopHost>, public HostBridge {
  public:
    static constexpr std::string_view kDefaultChannel = Channel::Default;
    static constexpr int kDefaultAge = 8;
    static constexpr std::size_t kHistoryLimit = 256;

    // Test mode for the bridges of every scene (no native call, fixed answers).
    bool bridgesInTestMode = true;
    std::string channel = std::string(kDefaultChannel);
    int age = kDefaultAge;
    bool rewardOffered = true;
    int status = 0;
    bool adProject = true;
    int plan = 0;
    // Real seconds a simulated video plays before it is confirmed; 0 confirms at once.
    float videoSeconds = 0.0f;
    // A reward window the host opens as soon as the game shows a screen with its overlay
    // (the windows have no opener in the game itself); empty for none.
    std::string openWindow;
    // The menu language the health notice writes on this host (the player's locale or
    // --lang); unset, the notice keeps the channel's rule.
    std::optional<int> menuLanguage;

    // The overlay language that goes with menuLanguage ("zh" for Chinese, else "en");
    // unset with it.
    std::optional<std::string_view> overlayLanguage() const;

    void call(std::string_view method) override;
    void call(std::string_view method, int argument) override;
    void call(std::string_view method, std::string_view argument) override;
    int callInt(std::string_view method) override;
    bool callBool(std::string_view method) override;
    std::string callString(std::string_view method) override;

    void update() override;

    // What the game sent, oldest first (the last kHistoryLimit of each).
    const std::vector<int>& statesSent() const { return statesSent_; }
    const std::vector<std::string>& callsMade() const { return callsMade_; }
    const std::vector<std::string>& tipsShown() const { return tipsShown_; }
    bool videoPlaying() const { return videoLeft_ > 0.0f; }
    // The card shown while a video plays, made once with the host's object.
    SponsorCard& sponsorCard();
    const SponsorCard* card() const { return card_; }

  private:
    void note(std::string_view method);
    void confirmVideo();
    void openPendingWindow();

    std::vector<int> statesSent_;
    std::vector<std::string> callsMade_;
    std::vector<std::string> tipsShown_;
    float videoLeft_ = 0.0f;
    SponsorCard* card_ = nullptr;  // kept across scenes with the host
};

}  // namespace velorun
