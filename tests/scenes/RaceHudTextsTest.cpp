/*
 * Loads race scenes headlessly in a throwaway engine and reads captions back from the built
 * objects, so what is checked is the text in the scene and not just the table behind it. The order
 * is the same wherever a scene is used: register the scenes, set the language and level, then
 * load. Captions are read straight after the load, while the field size needs one frame first. One
 * test skips the scene and walks the label table directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/share/ShareRequest.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/RaceTexts.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "sharing/ShareToast.h"

namespace velorun {
namespace {

// Looks the object up even when it is hidden, since panels such as the pause or end panel may be
// inactive. A missing object or text comes back as a marker string, so the caller's comparison
// fails with the reason in its message and the remaining captions are still checked.
std::string captionOf(World& world, const std::string& name) {
    GameObject* o = world.findIncludingInactive(name);
    if (!o) return "<no " + name + ">";
    const UiText* t = o->getComponent<UiText>();
    // Buttons carry their caption on a child; true lets inactive children count.
    if (!t) t = o->getComponentInChildren<UiText>(true);
    return t ? t->text() : "<no text>";
}

// One profile language and the captions it must give. A list may leave objects out: "Unit" is
// checked for language 0 alone.
struct Expected {
    int lang;
    std::vector<std::pair<std::string, std::string>> captions;  // object name, its caption
};

// The race scene's captions follow profile "Lang": what a German or Chinese player reads.
TEST(RaceHudTexts, EveryCaptionIsInThePlayersLanguage) {
    const Expected cases[] = {
        {0,
         {{"AccelZone", "PEDAL"},
          {"BrakeButton", "BRAKE"},
          {"ResumeButton", "RESUME"},
          {"RetryButton", "RETRY"},
          {"MenuButton", "MENU"},
          {"Replay", "RETRY"},
          {"Replay2", "AGAIN"},
          {"ReloadVideo", "RETRY +500"},
          {"NextLevelVideo", "NEXT +1000"},
          {"Share", "SHARE"},
          {"NextLevel", "NEXT"},
          {"StartButton", "GO!"},
          {"Step-GO!", "GO!"},
          {"Watch", "WATCH"},
          {"Unit", "km/h"}}},
        {6,
         {{"AccelZone", "TRETEN"},
          {"BrakeButton", "BREMSEN"},
          {"ResumeButton", "WEITER"},
          {"RetryButton", "NOCHMAL"},
          {"MenuButton", "MENÜ"},
          {"Replay", "NOCHMAL"},
          {"Replay2", "NOCH MAL"},
          {"ReloadVideo", "NOCHMAL +500"},
          {"NextLevelVideo", "WEITER +1000"},
          {"Share", "TEILEN"},
          {"NextLevel", "WEITER"},
          {"StartButton", "LOS!"},
          {"Step-GO!", "LOS!"},
          {"Watch", "ANSEHEN"}}},
        {8,
         {{"AccelZone", "踩踏"},
          {"BrakeButton", "刹车"},
          {"ResumeButton", "继续"},
          {"RetryButton", "重试"},
          {"MenuButton", "菜单"},
          {"Replay", "重试"},
          {"Replay2", "再来一次"},
          {"ReloadVideo", "重试 +500"},
          {"NextLevelVideo", "下一关 +1000"},
          {"Share", "分享"},
          {"NextLevel", "下一关"},
          {"StartButton", "出发！"}}},
    };
    for (const Expected& c : cases) {
        // A new engine per language, so neither preferences nor scene objects carry over from the
        // previous case.
        Engine engine;
        SceneRegistry::registerAll(engine.scenes());
        // Must come before the load: no frame runs between loading and reading, so the captions
        // have to be right once loadSceneNow returns.
        engine.prefs().setInt("Lang", c.lang);
        LevelControl::ensure(engine.world()).level = 2;
        ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
        for (const auto& [name, caption] : c.captions) {
            EXPECT_EQ(captionOf(engine.world(), name), caption) << "lang " << c.lang << " " << name;
        }
    }
}

TEST(RaceHudTexts, EveryLabelHasATextInEveryLanguage) {
    for (int lang = 0; lang < 9; ++lang) {
        // Count ends the enum and serves as the loop's bound, so a label added before it is
        // covered without touching this test.
        for (int id = 0; id < static_cast<int>(RaceTexts::Label::Count); ++id) {
            EXPECT_FALSE(RaceTexts::label(static_cast<RaceTexts::Label>(id), lang).empty())
                << "lang " << lang << " label " << id;
        }
    }
    // 42 lies outside the languages 0 to 8 walked above.
    EXPECT_EQ(RaceTexts::label(RaceTexts::Label::Pedal, 42), "PEDAL") << "unknown reads English";
}

// Long captions (German, or beside a play icon) shrink onto one line instead of breaking.
TEST(RaceHudTexts, ButtonCaptionsStayOnOneLine) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    engine.prefs().setInt("Lang", 6);
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
    for (const char* name : {"ReloadVideo", "NextLevelVideo", "Replay2", "ResumeButton"}) {
        GameObject* o = engine.world().findIncludingInactive(name);
        ASSERT_TRUE(o) << name;
        const UiText* t = o->getComponentInChildren<UiText>(true);
        ASSERT_TRUE(t) << name;
        // Checks the wrap flag, not the measured width.
        EXPECT_FALSE(t->wrap()) << name;
    }
}

TEST(RaceHudTexts, ThePlaceReadsAgainstTheField) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
    // The field text is read after one frame of the race has run.
    engine.step(1.0f / 60.0f);
    GameController* race =
        engine.world().find(GameController::kObjectName)->getComponent<GameController>();
    ASSERT_TRUE(race->hud.fieldText);
    // The field is the rivals plus the player: with 7 rivals the text is "/8".
    EXPECT_EQ(race->hud.fieldText->text(),
              "/" + std::to_string(race->standings().rivals.size() + 1));
}

}  // namespace
}  // namespace velorun
