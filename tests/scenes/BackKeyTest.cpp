/*
 * Plays the back key through the real scenes and checks that it undoes one step at a time and asks
 * to exit only from the main menu. Built prepares the shared game data, the scene catalogue and
 * the host, loads a scene and runs one frame. The tests then bring up a panel, call pressBack, and
 * judge the outcome by which objects can be found, by the clock and by the calls the host has
 * recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"
#include "shared/RaceStatus.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The phone's back button, as the window delivers it (Escape on the desktop): down in one
// frame, up in the next.
void pressBack(Engine& engine) {
    // Press and release need a frame each, so that the game sees the key go down and a later call
    // counts as a new press.
    engine.input().pressKey(Key::Escape);
    engine.step(kFrame);
    engine.input().releaseKey(Key::Escape);
    engine.step(kFrame);
}

// A lookup by name passes over inactive objects, so a panel that exists but is switched off counts
// as not showing.
bool showing(Engine& engine, const char* name) {
    return engine.world().find(name) != nullptr;
}

// One running game per value. The host pointer leads into the engine's world, so it is good only
// as long as this object lives.
struct Built {
    Engine engine;
    DesktopHost* host = nullptr;

    explicit Built(int scene, int level = 0) {
        // The game data is shared beyond one engine, so it is reset before the scene gets to read
        // it.
        GameDataManager::resetForTests();
        SceneRegistry::registerAll(engine.scenes());
        host = &PublisherServices::ensure(engine.world());
        host->bridgesInTestMode = false;
        // Set before the load, so that the scene is built for this level. A level of 0 leaves
        // LevelControl untouched, which is what the menu tests use.
        if (level > 0) LevelControl::ensure(engine.world()).level = level;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(engine.loadSceneNow(scene));
        engine.step(kFrame);
    }
    // Looks through the whole list of calls, so an exit asked for at any time since the host was
    // made is found.
    bool askedToExit() const {
        const auto& calls = host->callsMade();
        return std::find(calls.begin(), calls.end(), "exit") != calls.end();
    }
};

TEST(BackKey, InARacePausesAndOnThePausePanelGoesBackToTheRace) {
    Built b(1, 2);
    GameController& race =
        *b.engine.world().find(GameController::kObjectName)->getComponent<GameController>();
    // Before the start nothing can be paused, and back does not leave the race either.
    pressBack(b.engine);
    EXPECT_FALSE(showing(b.engine, "PausePanel"));
    EXPECT_EQ(b.engine.sceneIndex(), 1);

    race.StartCountDown();
    // 240 frames of 1/60 s are 4 seconds, enough for the countdown to end and the race to begin.
    for (int i = 0; i < 240; ++i) b.engine.step(kFrame);
    ASSERT_EQ(race.raceStatus(), RaceStatus::Race);
    pressBack(b.engine);
    EXPECT_TRUE(showing(b.engine, "PausePanel"));
    EXPECT_FALSE(race.hud.gameMainPanel->activeInHierarchy());
    // Any scale under 0.01 is accepted as paused. The next press is sent while the clock is in
    // this state, so the key has to work without game time moving on.
    EXPECT_LT(b.engine.time().timeScale(), 0.01f);

    pressBack(b.engine);
    EXPECT_FALSE(showing(b.engine, "PausePanel"));
    EXPECT_TRUE(race.hud.gameMainPanel->activeInHierarchy());
    EXPECT_FLOAT_EQ(b.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(race.raceStatus(), RaceStatus::Race);
    EXPECT_EQ(b.engine.sceneIndex(), 1);
    EXPECT_FALSE(b.askedToExit());
}

// Each panel and dialog of the menu closes by its own back or close button: one step back,
// never out of the game.
TEST(BackKey, InTheMenuClosesThePanelOrDialogOnTop) {
    // One way into a panel and what one press must do to it. The names in gone must not be found
    // afterwards and those in shown must be, so together they tell one step back from a jump to
    // the main view.
    struct Case {
        const char* what;
        std::function<void(Built&, MenuController&)> open;
        std::vector<const char*> gone;   // after one press
        std::vector<const char*> shown;  // after one press
    };
    const auto tap = [](Built& b, const char* name) {
        // The named button must be showing, as the result of the lookup is used unchecked.
        b.engine.world().find(name)->getComponent<UiButton>()->click();
    };
    const std::vector<Case> cases = {
        {"settings",
         [](Built&, MenuController& m) { m.Settings(); },
         {"SettingsPanel"},
         {"MainPanel"}},
        {"records", [](Built&, MenuController& m) { m.Records(); }, {"RecordPanel"}, {"MainPanel"}},
        {"kit", [](Built&, MenuController& m) { m.Clothes(); }, {"CustomPanel"}, {"MainPanel"}},
        {"level map",
         [](Built&, MenuController& m) { m.LoadLevelPanel(); },
         {"Panel21"},
         {"MainPanel"}},
        {"garage", [](Built&, MenuController& m) { m.Taller(); }, {"ExpoPanel"}, {"MainPanel"}},
        {"bike close-up",
         [](Built&, MenuController& m) {
             // Two levels deep: the garage, then one bike. MainPanel is listed under gone because
             // back must stop at the garage's overview and not fall through to the menu.
             m.Taller();
             m.screens().setExpoPos(1);  // as a tap on a bike leaves it
             m.widgets.expoPanel->transform().child(0).gameObject().setActive(false);
             m.widgets.expoPanel->transform().child(1).gameObject().setActive(true);
         },
         {"BikeControls", "MainPanel"},
         {"ExpoPanel", "Overview"}},
        {"unlock dialog over the map",
         [](Built&, MenuController& m) {
             // The dialog is switched on over the open map, so the press must close the dialog and
             // leave Panel21 up.
             m.LoadLevelPanel();
             m.widgets.unlockPanel->setActive(true);
         },
         {"UnlockPanel"},
         {"Panel21"}},
        {"save-colours dialog over the kit",
         [](Built&, MenuController& m) {
             m.Clothes();
             m.widgets.colorAdPanel->setActive(true);
         },
         {"ColorAdPanel"},
         {"CustomPanel"}},
        {"free tokens",
         [](Built&, MenuController& m) { m.widgets.adPanel->setActive(true); },
         {"AdPanel"},
         {"MainPanel"}},
        {"tokens granted",
         [](Built&, MenuController& m) { m.widgets.rewardPanel->setActive(true); },
         {"RewardPanel"},
         {"MainPanel"}},
        {"instructions",
         [tap](Built& b, MenuController&) { tap(b, "Help"); },
         {"ShuomPanel"},
         {"MainPanel"}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so nothing one case opened or recorded reaches the next.
        Built b(SceneRegistry::kMenuIndex);
        MenuController& menu = *MenuController::instance();
        c.open(b, menu);
        // The opened panel gets a frame of its own before the key goes down.
        b.engine.step(kFrame);
        pressBack(b.engine);
        for (const char* name : c.gone)
            EXPECT_FALSE(showing(b.engine, name)) << c.what << ": " << name;
        for (const char* name : c.shown)
            EXPECT_TRUE(showing(b.engine, name)) << c.what << ": " << name;
        EXPECT_FALSE(b.askedToExit()) << c.what;
        EXPECT_FALSE(b.engine.quitRequested()) << c.what;
    }
}

// On the main menu back is the overlay's exit: the host shows its exit dialog (the desktop
// stand-in quits at once).
TEST(BackKey, OnTheMainMenuAsksTheHostToExit) {
    Built b(SceneRegistry::kMenuIndex);
    ASSERT_TRUE(showing(b.engine, "MainPanel"));
    b.engine.step(kFrame);
    pressBack(b.engine);
    // Two separate effects: the request reaches the host, and the host acts on it by making the
    // engine quit.
    EXPECT_TRUE(b.askedToExit());
    EXPECT_TRUE(b.engine.quitRequested());
}

}  // namespace
}  // namespace velorun
