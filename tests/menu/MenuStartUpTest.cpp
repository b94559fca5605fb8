/*
 * Checks what the menu has on screen and in Prefs right after its scene starts, under different
 * stored profiles. Most tests prepare Prefs, GameDataManager, the world or the screen size first
 * and then call open(), which loads the scene and runs one frame, so start-up code sees the
 * prepared state. Some open the scene a second time to tell what lasts between visits from what is
 * used up by the first.
 */
#include <gtest/gtest.h>

#include "menu/MenuFixture.h"
#include "platform/AudioBackend.h"
#include "platform/Transform.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "race/LevelControl.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

using MenuStartUp = MenuFixture;

// With nothing stored, start-up itself must write the defaults: 50 tokens, a Levels string with
// one open level and 21 closed ones, and the first level and bike flags set to 1.
TEST_F(MenuStartUp, FirstStartOnAnEmptyStore) {
    MenuController& menu = open();
    EXPECT_EQ(text(menu.widgets.moneyText), "50");
    EXPECT_EQ(prefs().getString("Levels"), "0XXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(prefs().getString("Bikes"), "20000");
    EXPECT_EQ(prefs().getInt("levels0"), 1);
    EXPECT_EQ(prefs().getInt("BuyBtn0"), 1);
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    // Two keys differ only in case: Lang, the menu's language index, stays unwritten, while lang,
    // a string, is set.
    EXPECT_FALSE(prefs().hasKey("Lang"));
    // The menu switches the overlay to Chinese at every start.
    EXPECT_EQ(prefs().getString("lang"), "zh");
    // Sound on: full volume, the sound-on icon.
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    EXPECT_TRUE(menu.widgets.sound1->activeSelf());
    EXPECT_FALSE(menu.widgets.sound0->activeSelf());
    // Main view, camera on its viewpoint.
    EXPECT_TRUE(menu.widgets.mainPanel->activeSelf());
    EXPECT_FALSE(menu.widgets.Panel21->activeSelf());
    const Transform& view = menu.widgets.startCams->child(0);
    EXPECT_EQ(menu.widgets.Camera3D->position(), view.position());
    // Only the prologue is open on the map.
    for (int i = 0; i < 22; ++i) {
        GameObject& slot =
            menu.widgets.mapPanel->transform().child(static_cast<std::size_t>(i)).gameObject();
        // Child 1 of a slot is its cover, so cover and button must be opposite: slot 0 is
        // uncovered and usable, slots 1 to 21 are covered and dead.
        EXPECT_EQ(slot.transform().child(1).gameObject().activeSelf(), i != 0) << i;
        EXPECT_EQ(slot.getComponent<UiButton>()->interactable(), i == 0) << i;
    }
}

// Their bakes are filled beside the rest of the build: every rider must come out with its
// vertices and its riding clips, playing from the first frame.
TEST_F(MenuStartUp, TheVillageRidersRideFilledBakes) {
    open();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        GameObject& rider = object("VillageRider-" + std::to_string(k));
        const GameObject& model = rider.transform().child(0).gameObject();
        // The mesh and the animation sit on the rider's first child, not on the rider object, so
        // the name is checked before its components are read.
        ASSERT_EQ(model.name(), "Model");
        const auto* renderer = model.getComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh(), nullptr);
        EXPECT_GT(renderer->mesh()->vertexCount(), 0u);
        const auto* animation = model.getComponent<VertexAnimation>();
        ASSERT_NE(animation, nullptr);
        for (const char* clip : {"MontarBici", "Normal", "Sprint", "Final", "Agacharse"}) {
            EXPECT_TRUE(animation->hasClip(clip)) << clip;
        }
        EXPECT_TRUE(animation->isPlaying());
    }
}

TEST_F(MenuStartUp, TheHandOffOfTheLastRaceIsDestroyed) {
    GameObject& left = engine.world().createObject(LevelControl::kObjectName);
    left.addComponent<LevelControl>().level = 4;
    // Without this the load inside open() could remove the object by itself, and the test would
    // not show that the menu destroys it.
    left.dontDestroyOnLoad();
    open();
    engine.step(kFrame);
    EXPECT_EQ(engine.world().find(LevelControl::kObjectName), nullptr);
}

TEST_F(MenuStartUp, TheGarageFlagOpensTheGarageOnce) {
    // The flag lives in GameDataManager, outside the scene, so it reaches the load. Start-up
    // clears it after use, which is why the second open() shows the main view.
    GameDataManager::Instance().istrue = true;
    MenuController& menu = open();
    EXPECT_TRUE(menu.widgets.expoPanel->activeSelf());
    EXPECT_FALSE(menu.widgets.mainPanel->activeSelf());
    EXPECT_TRUE(menu.screens().expoActive());
    EXPECT_FALSE(GameDataManager::Instance().istrue);
    MenuController& again = open();
    EXPECT_TRUE(again.widgets.mainPanel->activeSelf());
    EXPECT_FALSE(again.widgets.expoPanel->activeSelf());
}

TEST_F(MenuStartUp, AMutedProfileStartsSilentAndTheSoundButtonToggles) {
    prefs().setInt("Sound", 0);
    MenuController& menu = open();
    EXPECT_TRUE(menu.widgets.sound0->activeSelf());
    EXPECT_FALSE(menu.widgets.sound1->activeSelf());
    // Switches the panels directly instead of pressing through the menu to the settings.
    menu.widgets.mainPanel->setActive(false);
    menu.widgets.settingsPanel->setActive(true);
    ASSERT_TRUE(press("Sound"));
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    // Exactly one of the two icons may show after a toggle; this check does not say which.
    EXPECT_NE(menu.widgets.sound0->activeSelf(), menu.widgets.sound1->activeSelf());
    ASSERT_TRUE(press("Sound"));
    EXPECT_EQ(prefs().getInt("Sound"), 0);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_NE(menu.widgets.sound0->activeSelf(), menu.widgets.sound1->activeSelf());
}

// The token text has to follow the stored balance in the frame update, without a call to the menu
// that announces the change.
TEST_F(MenuStartUp, TokensGrantedElsewhereShowTheNextFrame) {
    MenuController& menu = open();
    prefs().setInt("Gold", 1234);
    engine.step(kFrame);
    EXPECT_EQ(text(menu.widgets.moneyText), "1234");
}

TEST_F(MenuStartUp, TheFieldOfViewFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float fov;
    };
    // The width-to-height ratio decides: 1280x960 is 1.33 and gets 72 degrees, while 1400x1000 at
    // 1.4 and 1920x1080 at 1.78 get 60. The size is set before open() so that start-up sees it.
    for (const Case c :
         {Case{1280, 960, 72.0f}, Case{1920, 1080, 60.0f}, Case{1400, 1000, 60.0f}}) {
        engine.screen().width = c.w;
        engine.screen().height = c.h;
        MenuController& menu = open();
        EXPECT_FLOAT_EQ(menu.widgets.Camera3D->gameObject().getComponent<Camera>()->fieldOfView,
                        c.fov)
            << c.w << "x" << c.h;
    }
}

// With no Lang stored the menu uses index 8. A stored 0 is a real choice, English, and must not be
// taken for a missing value.
TEST_F(MenuStartUp, TheStoredLanguageOrTheChannelsDefaultLabelsTheMenu) {
    MenuController& chinese = open();
    EXPECT_EQ(chinese.context().lang, 8);
    EXPECT_EQ(text(chinese.widgets.settingsLabel), "设置");
    prefs().setInt("Lang", 0);
    MenuController& english = open();
    EXPECT_EQ(text(english.widgets.settingsLabel), "SETTINGS");
    EXPECT_EQ(text(english.widgets.equippedLabel), "EQUIPED");
    EXPECT_EQ(text(english.widgets.GETMORETOKENS), "GET MORE TOKENS");
}

TEST_F(MenuStartUp, BackExpoGoesFromCloseUpToOverviewToTheMainView) {
    MenuController& menu = open();
    ASSERT_TRUE(press("Garage"));
    // Position 1 is the close-up. The first BackExpo only returns to position 0 and keeps the
    // garage panel; the second, from 0, leaves for the main view.
    menu.screens().setExpoPos(1);
    menu.BackExpo();
    EXPECT_EQ(menu.screens().expoPos(), 0);
    EXPECT_TRUE(menu.widgets.expoPanel->transform().child(0).gameObject().activeSelf());
    EXPECT_TRUE(menu.widgets.expoPanel->activeSelf());
    menu.BackExpo();
    EXPECT_TRUE(menu.widgets.mainPanel->activeSelf());
    EXPECT_FALSE(menu.widgets.expoPanel->activeSelf());
    EXPECT_FALSE(menu.screens().expoActive());
}

}  // namespace
}  // namespace velorun::test
