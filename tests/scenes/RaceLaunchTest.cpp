/*
 * Covers the ways into and out of a race at two levels. Some tests start the real program as a
 * child process and judge its exit status and printed report; the others drive an engine
 * in-process, stepping it at 60 frames a second and pressing buttons as a player would. The
 * in-process ones observe through the desktop host's list of sent screen numbers, the scene load
 * counter and the saved gold. Since that list only grows during a test, checks either compare it
 * whole or slice it from a remembered length.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptionsParser.h"
#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "race/FinishLine.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/RaceStatus.h"
#include "support/VelorunProcess.h"

namespace velorun {
namespace {

// The process id keeps test runs going on at the same time out of each other's saved data; the
// name does the same for tests within one run.
std::string dataDir(const char* name) {
    return std::string("/tmp/velorun-launch-") + name + "-" + std::to_string(getpid());
}

TEST(RaceLaunch, LevelStartsThatRaceAndTheReportSaysHowItStands) {
    // One second is short enough that the countdown is still going, which is why the report is
    // expected to say "Start". The fixed seed keeps the run repeatable.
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
    // 99 and 102 sit on either side of 100 and 101, the open-ended levels used further down.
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
    // An option given with an empty value is refused with the same status 2 as a level that has no
    // scene.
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
    // Two pauses in a row show that a panel opened again is reported again, not just the first
    // time.
    race.StartCountDown();
    race.Pause();
    race.Resume();
    race.Pause();
    race.Resume();
    // 240 frames are four seconds, enough for the countdown to run out. The status check after it
    // stops the test if the race has not begun, before the finish is crossed.
    for (int i = 0; i < 240; ++i) engine.step(1.0f / 60.0f);
    ASSERT_EQ(race.raceStatus(), RaceStatus::Race);
    GameObject* finish = engine.world().find("Finish(Clone)");
    ASSERT_TRUE(finish);
    finish->getComponent<FinishLine>()->cross(*engine.world().find("Player"));
    engine.step(1.0f / 60.0f);
    // The whole list is compared, so an extra report fails too: 10 for the countdown, 5 for each
    // of the two pauses, 11 for the end. Resuming adds nothing.
    EXPECT_EQ(host.statesSent(), (std::vector<int>{10, 5, 5, 11}));
}

// Endless and Survival end panels are no dead end: retry rebuilds the race, the rewarded
// retry pays and rebuilds it, menu goes to the menu.
TEST(RaceLaunch, TheOpenEndedPanelsLeadBackToTheRaceOrTheMenu) {
    struct Case {
        int level;
        const char* panel;
        const char* button;
        int scene;      // where the press leads
        int goldAdded;  // by the race; the menu's own first-run tokens are not counted
    };
    const Case cases[] = {
        {100, "EndlessOverPanel", "Replay", 1, 0},
        {100, "EndlessOverPanel", "MainMenu", 0, 0},
        {100, "EndlessOverPanel", "ReloadVideo", 1, 500},
        {101, "SurvivalOverPanel", "Replay", 1, 0},
        {101, "SurvivalOverPanel", "MainMenu", 0, 0},
        {101, "SurvivalOverPanel", "ReloadVideo", 1, 500},
    };
    for (const Case& c : cases) {
        Engine engine;
        SceneRegistry::registerAll(engine.scenes());
        DesktopHost& host = PublisherServices::ensure(engine.world());
        host.bridgesInTestMode = false;
        LevelControl::ensure(engine.world()).level = c.level;
        ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(c.level)));
        engine.step(1.0f / 60.0f);
        GameController& race =
            *engine.world().find(GameController::kObjectName)->getComponent<GameController>();
        race.setRaceStatus(RaceStatus::Lose);
        // Two seconds for the end panel to appear after the loss.
        for (int i = 0; i < 120; ++i) engine.step(1.0f / 60.0f);
        GameObject* panel = engine.world().find(c.panel);
        ASSERT_TRUE(panel) << c.panel << " did not show";
        // The two panels use the same button names, so the search starts from the panel under test
        // and not from the world.
        Transform* button = panel->transform().find("Card")->find(c.button);
        ASSERT_TRUE(button) << c.panel << "/" << c.button;
        // Read after the panel is up, so the difference below holds just what the press paid: 500
        // for "ReloadVideo", 0 for "Replay".
        const int gold = engine.prefs().getInt("Gold");
        const auto loads = engine.scenesLoaded();
        EXPECT_TRUE(button->gameObject().getComponent<UiButton>()->click()) << c.button;
        // The press does not have to load at once; a few frames let the scene change happen.
        for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
        // A retry may land on the scene index it left, so the index alone could not tell a rebuilt
        // race from a press that did nothing. The load counter can.
        EXPECT_GT(engine.scenesLoaded(), loads) << c.panel << "/" << c.button;
        EXPECT_EQ(engine.sceneIndex(), c.scene) << c.panel << "/" << c.button;
        if (c.scene != 0) {
            EXPECT_EQ(engine.prefs().getInt("Gold") - gold, c.goldAdded)
                << c.panel << "/" << c.button;
        }
    }
}

// The menu's panels as the host sees them: each reports itself when it opens, and closing
// the instructions is back at the main view.
TEST(RaceLaunch, TheMenuPanelsReportTheirScreensToTheHost) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    DesktopHost& host = PublisherServices::ensure(engine.world());
    host.bridgesInTestMode = false;
    ASSERT_TRUE(engine.loadSceneNow(SceneRegistry::kMenuIndex));
    engine.step(1.0f / 60.0f);
    MenuController& menu = *MenuController::instance();
    // ASSERT_TRUE returns from the lambda alone, so after a missing button the test carries on to
    // its own checks. The step lets the press take effect before anything is read.
    const auto click = [&](const char* name) {
        GameObject* o = engine.world().find(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<UiButton>()->click();
        engine.step(1.0f / 60.0f);
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        int state;
    };
    const std::vector<Case> cases = {
        {"kit", [&] { menu.Clothes(); }, 3},
        {"settings", [&] { menu.Settings(); }, 4},
        {"records", [&] { menu.Records(); }, 6},
        {"instructions", [&] { click("Help"); }, 8},
        {"unlock dialog", [&] { menu.widgets.unlockPanel->setActive(true); }, 12},
        {"tokens granted", [&] { menu.widgets.rewardPanel->setActive(true); }, 9},
    };
    // Copies the reports sent after the first `from`: with 3 remembered and 5 sent by now, it
    // gives the last two.
    const auto sentSince = [&](std::size_t from) {
        const std::vector<int>& all = host.statesSent();
        return std::vector<int>(all.begin() + static_cast<long>(from), all.end());
    };
    for (const Case& c : cases) {
        const std::size_t before = host.statesSent().size();
        c.open();
        engine.step(1.0f / 60.0f);
        const std::vector<int> sent = sentSince(before);
        // Looks for the number anywhere among the new reports, so others sent in the same frames
        // are allowed.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.state), sent.end()) << c.what;
        // Closes whatever the case opened, so the next one starts from the main view. The step
        // lets reports caused by closing go out before the next count is taken.
        menu.BackMenu();
        menu.widgets.unlockPanel->setActive(false);
        menu.widgets.rewardPanel->setActive(false);
        engine.step(1.0f / 60.0f);
    }
    click("Help");
    // Counted after the instructions have opened, so their own 8 is left out and closing must send
    // exactly one report, the 1.
    const std::size_t before = host.statesSent().size();
    click("Yes");
    EXPECT_EQ(sentSince(before), std::vector<int>{1});
    EXPECT_FALSE(engine.world().find("ShuomPanel"));
}

}  // namespace
}  // namespace velorun
