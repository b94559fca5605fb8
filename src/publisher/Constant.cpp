/*
 * Passes the game's requests to the native layer and keeps the last answers. The getters share one
 * path: test mode returns a constant, otherwise the host is asked and its answer overwrites a
 * field, which is returned as it stands when no host is found. Plain commands go through
 * command(), while a rewarded video parks its action in rewardEvent until confirmReward() takes it
 * out. Callers find the bridge through instance_, which awake() fills, so awake() has to run
 * before the first request.
 */
#include "publisher/Constant.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "publisher/HostBridge.h"

namespace velorun {

Constant* Constant::instance_ = nullptr;

void Constant::awake() {
    Log::info("Constant Start");
    // A bridge that wakes while the slot is taken leaves it alone.
    if (!instance_) instance_ = this;
}

void Constant::onDestroy() {
    // Only the registered bridge clears the slot; a duplicate that is destroyed must not
    // unregister the live one.
    if (instance_ == this) instance_ = nullptr;
}

bool Constant::runOperation(std::string_view op) {
    return dispatch<Constant>(op, {{"exit", &Constant::exit},
                                   {"clickAge", &Constant::clickAge},
                                   {"clickYS", &Constant::clickYS},
                                   {"moreGame", &Constant::moreGame},
                                   {"wuchu", &Constant::wuchu},
                                   {"openNativeIcon", &Constant::openNativeIcon},
                                   {"closeNativeIcon", &Constant::closeNativeIcon}});
}

// Tries the handle of the last hit first and scans the world's objects only when that no longer
// yields a HostBridge. A failed scan stores nothing, so the next call searches again and can find
// a host that appeared later.
HostBridge* Constant::host() const {
    if (auto* cached = dynamic_cast<HostBridge*>(world().resolveComponent(host_))) return cached;
    for (GameObject* o : world().objects()) {
        if (!o || o->destroyed()) continue;
        for (Component* c : o->components()) {
            if (auto* bridge = dynamic_cast<HostBridge*>(c)) {
                host_ = c->handle();
                return bridge;
            }
        }
    }
    return nullptr;
}

// The log line shows the value held before the host is asked, here and in the other getters.
int Constant::getStatus() {
    Log::info("getStatus{}", nStatus);
    if (isTest) return kTestStatus;
    if (HostBridge* h = host()) nStatus = h->callInt("getStatus");
    return nStatus;
}

bool Constant::getAdProj() {
    Log::info("getAdProj{}", bAdProj);
    if (isTest) return kTestAdProj;
    if (HostBridge* h = host()) bAdProj = h->callBool("getAdProj");
    return bAdProj;
}

bool Constant::getReward() {
    Log::info("getReward：{}", bReward);
    if (isTest) return kTestReward;
    if (HostBridge* h = host()) bReward = h->callBool("getReward");
    return bReward;
}

std::string Constant::getChannel() {
    Log::info("getChannel：{}", sChannel);
    if (isTest) return std::string(kTestChannel);
    if (HostBridge* h = host()) sChannel = h->callString("getChannel");
    return sChannel;
}

// With a host that answers 12, nAge becomes 12 and is returned; without one the field is returned,
// 8 at first; in test mode the answer is 18 and the field stays untouched.
int Constant::getAge() {
    Log::info("getAge：{}", nAge);
    if (isTest) return kTestAge;
    if (HostBridge* h = host()) nAge = h->callInt("getAge");
    return nAge;
}

int Constant::getPlan() {
    Log::info("getPlan{}", nPlan);
    if (isTest) return kTestPlan;
    if (HostBridge* h = host()) nPlan = h->callInt("getPlan");
    return nPlan;
}

void Constant::openVideo(std::function<void()> call) {
    Log::info("openVideo");
    // Only the most recent request can be rewarded.
    rewardEvent = std::move(call);
    // The action is already stored at this point because a host may confirm from inside the call,
    // as DesktopHost does when its videos take no time.
    if (HostBridge* h = isTest ? nullptr : host()) {
        h->call("openVideo");
        return;
    }
    // No host will confirm here, so the action runs before openVideo() returns.
    confirmReward();
}

void Constant::confirmReward() {
    if (!rewardEvent) {
        Log::info("RewardSuccess with no video pending; nothing is paid");
        return;
    }
    // Taken before it runs: the action may open the next video itself.
    std::function<void()> action = std::move(rewardEvent);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // pending check to work.
    rewardEvent = nullptr;
    action();
}

void Constant::showTip(std::string_view s) {
    if (isTest) return;
    Log::info("showTip：{}", s);
    if (HostBridge* h = host()) h->call("showTip", s);
}

void Constant::changeState(int num) {
    Log::info("changeState{}", num);
    if (HostBridge* h = isTest ? nullptr : host()) h->call("changeState", num);
}

// The flag affects only the log line; test mode suppresses the native call either way.
void Constant::command(std::string_view method, bool logInTestMode) {
    if (logInTestMode || !isTest) Log::info("{}", method);
    if (HostBridge* h = isTest ? nullptr : host()) h->call(method);
}

void Constant::exit() {
    Log::info("exit");
    if (isTest) {
        engine().quit();
        return;
    }
    if (HostBridge* h = host()) h->call("exit");
}

void Constant::clickAge() {
    command("clickAge", true);
}

void Constant::clickYS() {
    command("clickYS", false);
}

void Constant::moreGame() {
    command("moreGame", true);
}

void Constant::wuchu() {
    command("wuchu", false);
}

void Constant::openNativeIcon() {
    command("openNativeIcon", false);
}

void Constant::closeNativeIcon() {
    command("closeNativeIcon", false);
}

}  // namespace velorun
