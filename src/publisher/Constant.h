#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "publisher/Channel.h"

namespace velorun {

class HostBridge;

// The game's only door to the publisher's native layer. Every caller goes through the live
// bridge, Constant::instance(). In test mode, or where there is no native layer, no call is
// made: queries answer fixed values (test mode) or the cached fields, and every rewarded
// video counts as watched at once.
class Constant : public ComponentOf<Constant> {
  public:
    // Test-mode answers.
    static constexpr int kTestStatus = 0;
    static constexpr bool kTestAdProj = false;
    static constexpr bool kTestReward = false;
    static constexpr std::string_view kTestChannel = Channel::None;
    static constexpr int kTestAge = 18;
    static constexpr int kTestPlan = 0;

    // The first bridge alive; a later one takes over only once it is gone.
    static Constant* instance() { return instance_; }

    bool isTest = true;  // set on the scene object
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel = std::string(Channel::Default);
    int nAge = 8;
    // The action of the one pending rewarded video; empty when none is pending.
    std::function<void()> rewardEvent;

    void awake() override;
    void onDestroy() override;
    bool runOperation(std::string_view op) override;

    int getStatus();
    bool getAdProj();
    bool getReward();
    std::string getChannel();
    int getAge();
    int getPlan();

    // Asks for a rewarded video; `call` runs once, on the frame loop, when it is confirmed.
    // A newer request replaces an older one that is still pending.
    void openVideo(std::function<void()> call);
    void showTip(std::string_view s);
    void changeState(int num);
    void exit();
    void clickAge();
    void clickYS();
    void moreGame();
    void wuchu();
    void openNativeIcon();
    void closeNativeIcon();

    // The host's confirmation of the pending video (through RewardNode). Runs the pending
    // action once and clears it; a confirmation with nothing pending is logged and ignored,
    // so a repeated confirmation never pays twice.
    void confirmReward();
    bool rewardPending() const { return static_cast<bool>(rewardEvent); }

  private:
    // The native layer, or nullptr where there is none.
    HostBridge* host() const;
    // True when a native call is to be made.
    bool live() const { return !isTest && host() != nullptr; }
    void command(std::string_view method, bool logInTestMode);

    static Constant* instance_;
    mutable Handle host_;  // the component found last time
};

}  // namespace velorun
