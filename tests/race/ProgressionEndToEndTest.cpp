/*
 * Plays one path through the real scenes: win the prologue, open the offer for the next stage, pay
 * for it and land in the new race. Game owns the engine with the scenes registered and the
 * services in place, and each step of the test goes through it. The first-run profile and the
 * level number are stored before the first load, and the profile checks at the end are derived
 * from the string and balance read just after the win.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "publisher/PublisherServices.h"
#include "race/FinishLine.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LevelGenerator.h"
#include "race/UnlockOfferPanel.h"
#include "scenes/SceneRegistry.h"
#include "shared/PlayerProfile.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel2Price = 40;  // assets/Tour.xml, level index 1

struct Game {
    Game() {
        SceneRegistry::registerAll(engine.scenes());
        PublisherServices::ensure(engine.world());
    }
    void run(float seconds) {
        // Adding half a frame before the cast rounds to the nearest count, so 2.5 s gives 150
        // steps even if the division lands just below it.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.step(kFrame);
    }
    GameController& race() {
        return *engine.world().find(GameController::kObjectName)->getComponent<GameController>();
    }
    // A tap as the event system delivers it: the control becomes the one pressed last.
    void press(GameObject& control) {
        EventSystem::find(engine.world())->setSelectedGameObject(&control);
        // A fatal assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(control.getComponent<UiButton>()->click()) << control.name();
    }

    Engine engine;
};

// A first run: the prologue is won, the end panel's next button opens the offer for stage 1
// (reachable by the win, still locked), paying opens it and its race is built in scene 1.
TEST(ProgressionEndToEnd, WinningThePrologueAndPayingTheOfferStartsStageOneInSceneOne) {
    Game game;
    Prefs& prefs = game.engine.prefs();
    PlayerProfile(prefs).initialiseFirstRun();
    ASSERT_EQ(prefs.getString("Levels"), PlayerProfile::kFirstRunLevels);
    LevelControl::ensure(game.engine.world()).level = 1;
    ASSERT_TRUE(game.engine.loadSceneNow(1));
    game.engine.step(kFrame);

    GameController& prologue = game.race();
    prologue.StartCountDown();
    game.run(4.0f);
    ASSERT_EQ(prologue.raceStatus(), RaceStatus::Race);
    game.engine.world()
        .find("Finish(Clone)")
        ->getComponent<FinishLine>()
        ->cross(*game.engine.world().find("Player"));
    game.run(2.5f);
    ASSERT_EQ(prologue.raceStatus(), RaceStatus::Win);
    ASSERT_TRUE(prologue.hud.overPanel->activeInHierarchy());

    const std::string afterWin = prefs.getString("Levels");
    const int goldAfterWin = prefs.getInt("Gold");
    // Each character stands for one stage, counted from 0, so index 1 is the stage on offer.
    ASSERT_EQ(afterWin[1], 'L');
    EXPECT_GE(afterWin[0], '1');

    game.press(*prologue.hud.nextLevelButton);
    ASSERT_TRUE(prologue.hud.unlockPanel->activeInHierarchy());
    const UnlockOfferPanel::Parts offer = UnlockOfferPanel::find(prologue.hud);
    EXPECT_EQ(offer.tokens->text(), std::to_string(prologue.session().gold));
    EXPECT_EQ(offer.payPrice->text(), std::to_string(kLevel2Price));
    ASSERT_GE(prologue.session().gold, kLevel2Price);
    EXPECT_EQ(offer.pay->gameObject().name(), "Pay-1");
    game.press(offer.pay->gameObject());
    EXPECT_TRUE(prologue.hud.loadingPanel->activeInHierarchy());
    // Read between the press and the step: the press only requests the load, and the next step
    // carries it out.
    const std::uint64_t loads = game.engine.scenesLoaded();
    game.engine.step(kFrame);

    EXPECT_EQ(game.engine.scenesLoaded(), loads + 1);
    EXPECT_EQ(game.engine.sceneIndex(), 1);
    EXPECT_EQ(LevelControl::find(game.engine.world())->level, 2);
    game.engine.step(kFrame);
    // The load replaced the old race, so the controller is looked up again and the prologue
    // reference must not be used from here on.
    GameController& stage1 = game.race();
    // The level number counts from 1 and levelID from 0, so 2 and 1 name the same stage.
    EXPECT_EQ(stage1.generator->currentLevel, 2);
    EXPECT_EQ(stage1.session().levelID, 1);
    EXPECT_EQ(stage1.raceStatus(), RaceStatus::Start);
    EXPECT_TRUE(stage1.hud.prePanel->activeInHierarchy());

    // Paying turns the 'L' at index 1 into '0', open with no awards, and must leave the other
    // characters as they were.
    std::string expected = afterWin;
    expected[1] = '0';
    EXPECT_EQ(prefs.getString("Levels"), expected);
    EXPECT_EQ(prefs.getInt("Gold"), goldAfterWin - kLevel2Price);
    EXPECT_EQ(stage1.session().gold, goldAfterWin - kLevel2Price);
    EXPECT_EQ(stage1.session().levels, expected);
}

}  // namespace
}  // namespace velorun
