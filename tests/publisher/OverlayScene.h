#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/World.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherServices.h"

namespace velorun {

// An engine with the publisher's persistent objects and, when asked, the host answering a
// channel: a scene's bridge then leaves test mode as it does with --channel.
struct OverlayScene {
    static constexpr float kFrame = 1.0f / 60.0f;

    // The overlay language of an earlier test is forgotten.
    OverlayScene() : host(PublisherServices::ensure(engine.world())) {
        LocalizationManager::resetForTests();
    }

    void live(std::string_view channel, int age = DesktopHost::kDefaultAge, bool reward = true) {
        host.bridgesInTestMode = false;
        host.channel = std::string(channel);
        host.age = age;
        host.rewardOffered = reward;
    }
    Constant& addBridge() { return PublisherServices::addBridge(engine.world()); }

    // Frames of 1/60 s of real time until `seconds` have passed.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.step(kFrame);
    }

    Engine engine;
    DesktopHost& host;
};

}  // namespace velorun
