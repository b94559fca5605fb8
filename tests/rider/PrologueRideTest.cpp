#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "rider/Autopilot.h"
#include "rider/CyclistController.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongestRun = 300.0f;  // game seconds
constexpr int kPrologue = 1;

// The bot in the real prologue scene: it presses start, rides the route with the first-run
// bike, crosses the finish line and ends the run by the end panel's menu button, which takes
// the race scene away: what the rider did is read while the race is still loaded.
TEST(PrologueRide, TheBotRidesThePrologueFromStartToFinish) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    LevelControl::ensure(engine.world()).level = kPrologue;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(kPrologue)));
    Autopilot::install(engine.world(), true, true);
    GameObject* player = engine.world().find(CyclistController::kObjectName);
    ASSERT_NE(player, nullptr);
    const CyclistController& rider = *player->getComponent<CyclistController>();
    engine.step(kFrame);
    ASSERT_NE(rider.gameControl, nullptr);
    const int start = rider.current;
    const auto race = engine.scenesLoaded();
    RaceStatus status = RaceStatus::Start;
    int reached = start;
    float meters = 0.0f;
    int falls = 0;
    float t = 0.0f;
    while (!engine.quitRequested() && t < kLongestRun) {
        if (engine.scenesLoaded() == race) {
            status = rider.gameControl->raceStatus();
            reached = rider.current;
            meters = rider.meters;
            falls = rider.fallCount;
        }
        engine.step(kFrame);
        t += kFrame;
    }
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(status, RaceStatus::Win);
    EXPECT_GT(reached, start);
    EXPECT_GT(meters, 100.0f);
    EXPECT_EQ(falls, 0);
    EXPECT_EQ(engine.sceneName(), "Menu");  // left by the end panel's menu button
}

}  // namespace
}  // namespace velorun
