#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LoadingPanel.h"
#include "race/UnlockOfferPanel.h"
#include "scenes/SceneRegistry.h"
#include "support/Probe.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSwitches = 1000;

// A light menu: its bridge, an event system and a few widgets.
void buildMenu(Engine& engine) {
    World& world = engine.world();
    PublisherServices::addBridge(world);
    UiBuilder ui(world);
    ui.eventSystem();
    GameObject& canvas = ui.canvas("MenuCanvas").gameObject();
    ui.button("Play", canvas, UiPlacement::centered({0, 0}, {200, 80}), "PLAY");
    world.createObject("Main Camera");
}

// A light race: the race controller with the panels it leaves a race through, a component
// with timed calls, and the scene's bridge.
void buildRace(Engine& engine) {
    World& world = engine.world();
    PublisherServices::addBridge(world);
    UiBuilder ui(world);
    ui.eventSystem();
    GameObject& canvas = ui.canvas("RaceCanvas").gameObject();
    GameController& race =
        world.createObject(GameController::kObjectName).addComponent<GameController>();
    race.hud.overPanel = &ui.panel("OverPanel", canvas, UiPlacement::fill()).gameObject();
    ui.button("NextLevel", *race.hud.overPanel, UiPlacement::centered({0, 0}, {200, 80}), "NEXT")
        .onClick()
        .addBinding(race, "NextLevel");
    UnlockOfferPanel::build(ui, *race.hud.overPanel, race, race.hud);
    race.hud.pausePanel = &ui.panel("PausePanel", canvas, UiPlacement::fill()).gameObject();
    race.hud.gameMainPanel = &ui.node("GameMainPanel", canvas, UiPlacement::fill()).gameObject();
    race.hud.loadingPanel = &LoadingPanel::build(ui, canvas);
    GameObject& ticking = world.createObject("Ticking");
    ticking.addComponent<test::Probe>().invokeRepeating("Tick", 0.0f, kFrame);
}

int countNamed(const World& world, std::string_view name) {
    int n = 0;
    for (const GameObject* o : world.objects()) {
        if (o && !o->destroyed() && o->name() == name) ++n;
    }
    return n;
}

// Meant for the sanitizer build too: a race left a thousand times, each time with a video
// still playing, releases all it made; what lives across scenes stays one of each, and no
// late video pays into a scene that has gone.
TEST(SceneSwitch, AThousandRacesLeftForTheMenuReleaseEverythingTheyMade) {
    Engine engine;
    engine.scenes().add(0, "Menu", buildMenu);
    engine.scenes().add(1, "Race", buildRace);
    DesktopHost& host = PublisherServices::ensure(engine.world());
    host.bridgesInTestMode = false;
    host.videoSeconds = 0.05f;  // ends three frames into the next scene
    engine.prefs().setInt("Gold", 100);
    LevelControl::ensure(engine.world()).level = 1;
    ASSERT_TRUE(engine.loadSceneNow(1));

    std::size_t raceObjects = 0;
    std::size_t menuObjects = 0;
    for (int round = 0; round < kSwitches / 2; ++round) {
        engine.step(kFrame);
        ASSERT_EQ(engine.sceneName(), "Race");
        if (round == 0) raceObjects = engine.world().objectCount();
        ASSERT_EQ(engine.world().objectCount(), raceObjects);
        GameController* race = engine.world().findObjectOfType<GameController>();
        ASSERT_NE(race, nullptr);
        race->Reloads();
        race->MainMenu();
        engine.step(kFrame);
        engine.step(kFrame);
        ASSERT_EQ(engine.sceneName(), "Menu");
        if (round == 0) menuObjects = engine.world().objectCount();
        ASSERT_EQ(engine.world().objectCount(), menuObjects);
        ASSERT_NE(Constant::instance(), nullptr);
        ASSERT_FALSE(Constant::instance()->gameObject().destroyed());
        LevelControl::find(engine.world())->level = round % 22 + 1;
        engine.loadScene(1);
        engine.step(kFrame);
    }
    World& world = engine.world();
    EXPECT_EQ(engine.scenesLoaded(), 1u + kSwitches);
    EXPECT_EQ(countNamed(world, PublisherServices::kServicesObject), 1);
    EXPECT_EQ(countNamed(world, LevelControl::kObjectName), 1);
    EXPECT_EQ(countNamed(world, PublisherServices::kBridgeObject), 1);
    EXPECT_EQ(countNamed(world, GameController::kObjectName), 1);
    // Released objects leave no holes behind in the creation-order list for long.
    EXPECT_LT(world.objects().size(), 4 * raceObjects);
    EXPECT_EQ(engine.prefs().getInt("Gold"), 100);
    EXPECT_EQ(engine.prefs().getInt("AdControl"), 0);
}

// The real race scene, retried from its pause panel: each build holds what the one before
// held, nothing more. The roadside differs from run to run, so each build starts from the
// same seed.
TEST(SceneSwitch, RetryingARealRaceBuildsTheSameSceneWithNothingLeftOver) {
    constexpr std::uint32_t kSeed = 17;
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    PublisherServices::ensure(engine.world());
    LevelControl::ensure(engine.world()).level = 2;
    engine.random().seed(kSeed);
    ASSERT_TRUE(engine.loadSceneNow(1));
    engine.step(kFrame);
    const std::size_t objects = engine.world().objectCount();
    for (int retry = 0; retry < 3; ++retry) {
        GameController* race = engine.world().findObjectOfType<GameController>();
        ASSERT_NE(race, nullptr);
        race->Pause();
        race->Reload();
        engine.random().seed(kSeed);
        engine.step(kFrame);
        engine.step(kFrame);
        EXPECT_EQ(engine.world().objectCount(), objects) << "retry " << retry;
        EXPECT_EQ(engine.sceneIndex(), 1);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    }
    EXPECT_EQ(countNamed(engine.world(), LevelControl::kObjectName), 1);
    EXPECT_EQ(LevelControl::find(engine.world())->level, 2);
}

}  // namespace
}  // namespace velorun
