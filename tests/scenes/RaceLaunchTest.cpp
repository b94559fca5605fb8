#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptionsParser.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "race/FinishLine.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "support/VelorunProcess.h"

namespace velorun {
namespace {

std::string dataDir(const char* name) {
    return std::string("/tmp/velorun-launch-") + name + "-" + std::to_string(getpid());
}

TEST(RaceLaunch, LevelStartsThatRaceAndTheReportSaysHowItStands) {
    const test::ProcessResult r = test::runVelorun(
        "--headless --level 15 --seconds 1 --report --seed 9 --data-dir " + dataDir("alps"));
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* field :
         {"\"scene\":\"Alps\"", "\"level\":15", "\"type\":\"\"", "\"raceStatus\":\"Start\"",
          "\"timeLeft\":", "\"place\":", "\"meters\":"}) {
        EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
    }
}

TEST(RaceLaunch, ALevelNoSceneHostsEndsWithStatusTwo) {
    for (const char* level : {"0", "23", "99", "102"}) {
        const test::ProcessResult r = test::runVelorun(std::string("--headless --level ") + level);
        EXPECT_EQ(r.status, 2) << level;
    }
}

TEST(RaceLaunch, TheChannelOptionIsRead) {
    const char* args[] = {"velorun", "--channel", "vivo"};
    const auto parsed = LaunchOptionsParser::parse(3, args);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->channel, "vivo");
    const char* empty[] = {"velorun", "--channel", ""};
    EXPECT_EQ(LaunchOptionsParser::parse(3, empty).exitCode, 2);
}

// The race scene as the publisher's host sees it: the countdown, the pause panel and the
// end panel each report their screen.
TEST(RaceLaunch, TheRaceSceneReportsItsScreensToTheHost) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    DesktopHost& host = PublisherServices::ensure(engine.world());
    host.bridgesInTestMode = false;
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(1));
    engine.step(1.0f / 60.0f);
    GameController& race =
        *engine.world().find(GameController::kObjectName)->getComponent<GameController>();
    race.StartCountDown();
    race.Pause();
    race.Resume();
    race.Pause();
    race.Resume();
    for (int i = 0; i < 240; ++i) engine.step(1.0f / 60.0f);
    ASSERT_EQ(race.raceStatus(), RaceStatus::Race);
    GameObject* finish = engine.world().find("Finish(Clone)");
    ASSERT_TRUE(finish);
    finish->getComponent<FinishLine>()->cross(*engine.world().find("Player"));
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(host.statesSent(), (std::vector<int>{10, 5, 5, 11}));
}

}  // namespace
}  // namespace velorun
