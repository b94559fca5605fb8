/*
 * Tests the Constant bridge, through which the game asks its host for settings and reward videos.
 * In test mode the bridge answers by itself and leaves the host alone; otherwise it forwards to a
 * DesktopHost, or falls back to its own field values if there is none. A video request stores a
 * pending action, and a confirmation arriving through RewardNode runs it. BridgeScene builds the
 * combinations of mode and host, and the last tests cover which bridge is the current instance and
 * which services outlive a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"

namespace velorun {
namespace {

// A scene with a bridge, and optionally the persistent host layer and reward node.
struct BridgeScene {
    // `host` stays null when no host is wanted, so tests may touch it only after passing true for
    // `withHost`. The mode is set right after the bridge is created, before any query can depend
    // on it.
    explicit BridgeScene(bool test, bool withHost) {
        World& w = engine.world();
        if (withHost) {
            GameObject& node = w.createObject(RewardNode::kObjectName);
            node.addComponent<RewardNode>();
            host = &node.addComponent<DesktopHost>();
        }
        bridge = &w.createObject("Constant").addComponent<Constant>();
        bridge->isTest = test;
    }

    Engine engine;
    DesktopHost* host = nullptr;
    Constant* bridge = nullptr;
};

TEST(HostBridge, TestModeAnswersFixedValuesWhateverTheFieldsHold) {
    BridgeScene s(true, true);
    // The fields and the host are given values that differ from the fixed answers, so a query that
    // read either of them would fail. The empty call list at the end shows that the host was not
    // even asked.
    s.bridge->sChannel = "oppo";
    s.bridge->nAge = 12;
    s.bridge->bReward = true;
    s.host->channel = "vivo";
    EXPECT_EQ(s.bridge->getChannel(), "none");
    EXPECT_EQ(s.bridge->getAge(), 18);
    EXPECT_FALSE(s.bridge->getReward());
    EXPECT_FALSE(s.bridge->getAdProj());
    EXPECT_EQ(s.bridge->getStatus(), 0);
    EXPECT_EQ(s.bridge->getPlan(), 0);
    EXPECT_TRUE(s.host->callsMade().empty());
}

TEST(HostBridge, WithoutANativeLayerQueriesReturnTheDefaults) {
    BridgeScene s(false, false);
    // These are the values the bridge's fields start with, and they differ from the test-mode
    // answers: "xiaomi" instead of "none", and 8 instead of 18.
    EXPECT_EQ(s.bridge->getChannel(), "xiaomi");
    EXPECT_EQ(s.bridge->getAge(), 8);
    EXPECT_TRUE(s.bridge->getReward());
    EXPECT_TRUE(s.bridge->getAdProj());
}

TEST(HostBridge, OutsideTestModeTheHostAnswersAndTheAnswersAreKept) {
    BridgeScene s(false, true);
    s.host->channel = "overseas";
    s.host->age = 16;
    s.host->rewardOffered = false;
    EXPECT_EQ(s.bridge->getChannel(), "overseas");
    // The query also writes the host's answer back into the field, so code that reads the field
    // later sees the latest answer and not the default.
    EXPECT_EQ(s.bridge->sChannel, "overseas");
    EXPECT_EQ(s.bridge->getAge(), 16);
    EXPECT_EQ(s.bridge->nAge, 16);
    EXPECT_FALSE(s.bridge->getReward());
    EXPECT_FALSE(s.bridge->bReward);
    EXPECT_EQ(s.host->callsMade(), (std::vector<std::string>{"getChannel", "getAge", "getReward"}));
}

TEST(HostBridge, QueriesLogTheirLinePlusTheCachedValue) {
    BridgeScene s(true, false);
    Log::Capture log;
    s.bridge->getChannel();
    s.bridge->getAge();
    // In test mode the caller receives "none", yet the log line shows the field's "xiaomi". The
    // colon in these strings is the full-width character, so it must be kept exactly for the match
    // to work.
    EXPECT_TRUE(log.contains(Log::Level::Info, "getChannel：xiaomi"));
    EXPECT_TRUE(log.contains(Log::Level::Info, "getAge：8"));
}

TEST(HostBridge, VideosCountAsWatchedAtOnceInTestModeAndOffDevice) {
    // Covers all four combinations. The last one has a live host, but its video length is left at
    // the default, so the reward also arrives without a single frame being stepped.
    for (const auto& [test, withHost] : {std::pair{true, true}, std::pair{true, false},
                                         std::pair{false, false}, std::pair{false, true}}) {
        BridgeScene s(test, withHost);
        int paid = 0;
        s.bridge->openVideo([&] { ++paid; });
        EXPECT_EQ(paid, 1) << test << withHost;
        EXPECT_FALSE(s.bridge->rewardPending());
    }
}

TEST(HostBridge, ASimulatedVideoIsConfirmedOnTheFrameLoopInRealTime) {
    BridgeScene s(false, true);
    s.host->videoSeconds = 1.0f;
    int paid = 0;
    s.bridge->openVideo([&] { ++paid; });
    // With a length of one second the reward has to wait, so the action must not run inside
    // openVideo.
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(s.host->videoPlaying());
    // A paused game does not hold the video back.
    s.engine.time().setTimeScale(0.0001f);
    // Forty-five steps of 0.02 s make 0.9 s, just short of the video's end. Ten more make 1.1 s
    // and bring the reward, and the final hundred show that it is not paid a second time.
    for (int i = 0; i < 45; ++i) s.engine.step(0.02f);
    EXPECT_EQ(paid, 0);
    for (int i = 0; i < 10; ++i) s.engine.step(0.02f);
    EXPECT_EQ(paid, 1);
    for (int i = 0; i < 100; ++i) s.engine.step(0.02f);
    EXPECT_EQ(paid, 1);
}

TEST(HostBridge, OnlyTheLatestRequestIsRewarded) {
    BridgeScene s(false, true);
    s.host->videoSeconds = 1.0f;
    std::vector<int> paid;
    s.bridge->openVideo([&] { paid.push_back(1); });
    // The second request replaces the pending action of the first, so the single confirmation
    // below pays 2 and the action for 1 is lost.
    s.bridge->openVideo([&] { paid.push_back(2); });
    s.engine.world().find(RewardNode::kObjectName)->getComponent<RewardNode>()->RewardSuccess();
    EXPECT_EQ(paid, std::vector<int>{2});
}

// A repeated confirmation, or one with nothing pending, pays nothing.
TEST(HostBridge, AConfirmationRunsThePendingActionOnceAndNothingElse) {
    BridgeScene s(false, true);
    // No frame is stepped in this test, so the simulated video never ends by itself and the direct
    // calls are the only confirmations.
    s.host->videoSeconds = 5.0f;
    RewardNode& node = *s.engine.world().find(RewardNode::kObjectName)->getComponent<RewardNode>();
    Log::Capture log;
    int paid = 0;
    node.RewardSuccess();
    EXPECT_TRUE(log.contains(Log::Level::Info, "no video pending"));
    s.bridge->openVideo([&] { ++paid; });
    // The first call uses up the pending action, which leaves nothing for the second to run.
    node.RewardSuccess();
    node.RewardSuccess();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(s.bridge->rewardPending());
    // The result is true because the operation name is known, even though nothing is pending and
    // the count stays at 1.
    EXPECT_TRUE(node.runOperation("RewardSuccess"));
    EXPECT_EQ(paid, 1);
}

TEST(HostBridge, AnActionMayAskForTheNextVideo) {
    BridgeScene s(true, false);
    int paid = 0;
    // The outer action raises the count to 1 and, as that is below 3, asks for another video. In
    // test mode that one is rewarded at once and adds 10, giving 11. A nested request that was
    // lost or refused would leave 1.
    s.bridge->openVideo([&] {
        ++paid;
        if (paid < 3) s.bridge->openVideo([&] { paid += 10; });
    });
    EXPECT_EQ(paid, 11);
}

TEST(HostBridge, CommandsReachTheHostOnlyOutsideTestMode) {
    BridgeScene live(false, true);
    live.bridge->changeState(7);
    live.bridge->showTip("hello");
    live.bridge->moreGame();
    live.bridge->closeNativeIcon();
    // The state number is recorded as well as the call's name, and the list below also fixes the
    // order in which the commands arrived.
    EXPECT_EQ(live.host->statesSent(), std::vector<int>{7});
    EXPECT_EQ(live.host->callsMade(),
              (std::vector<std::string>{"changeState", "showTip", "moreGame", "closeNativeIcon"}));

    BridgeScene test(true, true);
    test.bridge->changeState(7);
    test.bridge->showTip("hello");
    test.bridge->clickYS();
    EXPECT_TRUE(test.host->callsMade().empty());
}

TEST(HostBridge, ExitQuitsAtOnceInTestModeAndAsksTheHostOtherwise) {
    BridgeScene test(true, false);
    // There is no host in this scene, so the bridge itself must request the quit.
    test.bridge->exit();
    EXPECT_TRUE(test.engine.quitRequested());

    BridgeScene live(false, true);
    // Started by name here, which checks that "exit" is a known operation as well as that it
    // reaches the host.
    EXPECT_TRUE(live.bridge->runOperation("exit"));
    EXPECT_EQ(live.host->callsMade(), std::vector<std::string>{"exit"});
    EXPECT_TRUE(live.engine.quitRequested());  // the desktop host's exit ends the game
}

TEST(HostBridge, TheFirstBridgeStaysTheInstanceUntilItIsGone) {
    Engine engine;
    World& w = engine.world();
    GameObject& first = w.createObject("A");
    Constant& a = first.addComponent<Constant>();
    // The second bridge does not displace the first as the instance.
    Constant& b = w.createObject("B").addComponent<Constant>();
    EXPECT_EQ(Constant::instance(), &a);
    w.destroy(first);
    w.flushDestroyed();
    // The second bridge is still alive at this point but does not move up, so the instance is null
    // until a new bridge is created.
    EXPECT_EQ(Constant::instance(), nullptr);
    Constant& c = w.createObject("C").addComponent<Constant>();
    EXPECT_EQ(Constant::instance(), &c);
    (void)b;
}

TEST(HostBridge, AVideoConfirmedWithNoBridgeAliveIsDropped) {
    Engine engine;
    RewardNode& node = engine.world().createObject("N").addComponent<RewardNode>();
    Log::Capture log;
    // With no Constant in the world the confirmation has nobody to go to. It must only log that
    // and return.
    node.RewardSuccess();
    EXPECT_TRUE(log.contains(Log::Level::Info, "no bridge alive"));
    // Adding the component was enough to make its object persistent, which lets confirmations
    // arrive after a change of scene.
    EXPECT_TRUE(node.gameObject().persistent());
}

// The run's services are made once and kept across scenes; each scene's bridge runs in test
// mode unless a channel was asked for.
TEST(HostBridge, TheServicesAreMadeOnceAndSetTheBridgesMode) {
    Engine engine;
    World& w = engine.world();
    DesktopHost& host = PublisherServices::ensure(w);
    // A second call has to return the same host, because other code holds on to it across scenes.
    EXPECT_EQ(&PublisherServices::ensure(w), &host);
    EXPECT_TRUE(host.gameObject().persistent());
    EXPECT_NE(RewardController::Instance(), nullptr);
    // The first bridge is made before the host's switch is changed, so this shows the default
    // mode.
    EXPECT_TRUE(PublisherServices::addBridge(w).isTest);
    host.bridgesInTestMode = false;
    host.channel = "hwiaa";
    // Clearing the scene removes the first bridge; otherwise it would remain the instance. The
    // host is persistent, so the `host` reference and its settings carry over to the next bridge.
    w.clearScene();
    Constant& bridge = PublisherServices::addBridge(w);
    EXPECT_FALSE(bridge.isTest);
    EXPECT_EQ(Constant::instance(), &bridge);
    EXPECT_EQ(bridge.getChannel(), "hwiaa");
}

}  // namespace
}  // namespace velorun
