#include <gtest/gtest.h>

#include <ostream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPastTheClock = 10.0f;  // seconds beyond the stage's time limit

struct BadRide {
    int level;
    const char* how;
};

void PrintTo(const BadRide& ride, std::ostream* out) {
    *out << "level " << ride.level << " (" << ride.how << ")";
}

class RidingBadly : public ::testing::TestWithParam<BadRide> {};

// The tour's data is tuned so the autopilot wins every stage; it must still not give a stage
// away. A rider who presses start and then never pedals loses each kind of stage by its own
// rule: the rivals or the escaped group reach the finish, the energy runs out, or the clock.
TEST_P(RidingBadly, AStageRiddenWithNoInputIsLost) {
    const BadRide& c = GetParam();
    SCOPED_TRACE(c.how);
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    PublisherServices::ensure(engine.world());
    LevelControl::ensure(engine.world()).level = c.level;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(c.level)));
    engine.step(kFrame);
    GameObject* camera = engine.world().find(GameController::kObjectName);
    ASSERT_NE(camera, nullptr);
    GameController& race = *camera->getComponent<GameController>();
    race.StartCountDown();
    const float limit = GameController::kCountdownStart + race.session().maxTime + kPastTheClock;
    for (float t = 0.0f; t < limit && !race.raceOver(); t += kFrame) engine.step(kFrame);
    EXPECT_EQ(race.raceStatus(), RaceStatus::Lose);
}

// One case per way of losing; each its own test so they run side by side.
INSTANTIATE_TEST_SUITE_P(EachWayOfLosing, RidingBadly,
                         ::testing::Values(BadRide{1, "a rival finishes first"},
                                           BadRide{3, "the peloton is never caught: the clock"},
                                           BadRide{8, "the escaped group finishes first"},
                                           BadRide{14, "the energy runs out"},
                                           BadRide{21, "energy, the escaped group rides away"}),
                         [](const ::testing::TestParamInfo<BadRide>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace velorun
