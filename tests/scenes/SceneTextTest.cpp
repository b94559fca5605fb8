/*
 * Loads the Endless race and checks that the result lines and every countdown step carry a visible
 * outline. The texts are read straight after the load, without running a frame, so the outline has
 * to come from the scene build.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

// A missing text counts as not outlined, so an unbound field fails the check instead of being
// dereferenced.
bool outlined(const UiText* text) {
    return text && text->outlineColor().a > 0.5f && text->outlineWidth() > 0.0f;
}

// Texts with no card behind them read on sky, road and snow alike.
TEST(SceneText, TheCountdownAndTheOpenEndedResultsAreOutlined) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    LevelControl::ensure(engine.world()).level = 100;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(100)));
    GameObject* camera = engine.world().find(GameController::kObjectName);
    ASSERT_NE(camera, nullptr);
    GameController& race = *camera->getComponent<GameController>();
    for (const UiText* line : {race.hud.endMetersText, race.hud.recordText, race.hud.newRecordText,
                               race.hud.endTimeText, race.hud.earnedText}) {
        EXPECT_TRUE(outlined(line));
    }
    ASSERT_NE(race.hud.countDownPanel, nullptr);
    const Transform& steps = race.hud.countDownPanel->transform();
    // An empty panel would let the loop below pass without checking anything.
    ASSERT_GT(steps.childCount(), 0u);
    for (std::size_t k = 0; k < steps.childCount(); ++k) {
        EXPECT_TRUE(outlined(steps.child(k).gameObject().getComponent<UiText>())) << k;
    }
}

}  // namespace
}  // namespace velorun
