/*
 * Checks the publisher's music switch, bike unlock panel, claim panel and level buttons in a small
 * scene with a recording host. Each test wires a component's object fields by hand, runs frames,
 * and then clicks or changes a stored value. Results are read from the preferences, the time
 * scale, the object flags and the host's record. Preferences usually change during the click
 * itself, while icons, locks and scene loads follow on a later step.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/UiButton.h"
#include "publisher/BicyclePanel.h"
#include "publisher/LevelSelectBtn.h"
#include "publisher/LinquPanel.h"
#include "publisher/MusicManager.h"
#include "publisher/OverlayScene.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "shared/GameDataManager.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

GameObject& buttonObject(World& world, const char* name, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.addComponent<UiButton>();
    return o;
}

void click(GameObject& o) {
    o.getComponent<UiButton>()->click();
}

TEST(MusicSwitch, StartsOnAndDrivesTheVolumeAndIcons) {
    OverlayScene s;
    World& w = s.engine.world();
    GameObject& on = w.createObject("on");
    GameObject& off = w.createObject("off");
    auto& music = w.createObject("Music").addComponent<MusicManager>();
    music.music_on = &on;
    music.music_off = &off;
    // No frame has run yet, so the default is stored as soon as the component is added.
    EXPECT_EQ(s.engine.prefs().getInt(ProfileKeys::Music), 1) << "written when missing";

    struct Step {
        int stored;
        float volume;
        bool onShown;
    };
    // Any other value changes nothing.
    for (Step step : {Step{0, 0.0f, false}, Step{7, 0.0f, false}, Step{1, 1.0f, true}}) {
        s.engine.prefs().setInt(ProfileKeys::Music, step.stored);
        s.engine.step(OverlayScene::kFrame);
        EXPECT_FLOAT_EQ(s.engine.audio().masterVolume(), step.volume) << step.stored;
        EXPECT_EQ(on.activeSelf(), step.onShown) << step.stored;
        EXPECT_EQ(off.activeSelf(), !step.onShown) << step.stored;
    }
    music.setMusic(0);
    EXPECT_EQ(s.engine.prefs().getInt(ProfileKeys::Music), 0);
}

TEST(BikeUnlockPanel, HidesUnlockedBikesAndUnlocksByVideo) {
    OverlayScene s;
    s.live("xiaomi");
    s.addBridge();
    World& w = s.engine.world();
    // Set before the first frame, since that is when the panel decides which bikes to hide.
    s.engine.prefs().setInt(ProfileKeys::bikeFlag(3), 1);
    auto& panel = w.createObject("BicyclePanel").addComponent<BicyclePanel>();
    panel.bikeTwo = &buttonObject(w, "Bike2");
    panel.bikeThree = &buttonObject(w, "Bike3");
    panel.bikeFrou = &buttonObject(w, "Bike4");
    panel.bikeFree = &buttonObject(w, "Bike5");
    s.engine.step(OverlayScene::kFrame);
    EXPECT_TRUE(panel.bikeTwo->activeSelf());
    EXPECT_FALSE(panel.bikeThree->activeSelf());

    click(*panel.bikeFree);
    // Read straight after the click: the test host completes the video at once, so the grant needs
    // no frame. bikeFree belongs to flag 5, and the flag of bike 2 stays unwritten.
    EXPECT_EQ(s.engine.prefs().getInt(ProfileKeys::bikeFlag(5)), 1);
    EXPECT_FALSE(s.engine.prefs().hasKey(ProfileKeys::bikeFlag(2)));
    EXPECT_TRUE(panel.bikeFree->activeSelf()) << "stays until the panel is built again";
}

TEST(ClaimPanel, StopsTheRaceWhileShownAndSendsTheGarageFlag) {
    // The manager outlives the scene, so its garage flag is cleared before and after the test.
    GameDataManager::resetForTests();
    OverlayScene s;
    s.live("xiaomi");
    s.addBridge();
    World& w = s.engine.world();
    int menuLoads = 0;
    s.engine.scenes().add(0, "Menu", [&menuLoads](Engine&) { ++menuLoads; });
    GameObject& root = w.createObject("LinquPanel");
    // Kept inactive while it is wired, so that showing the panel below, which stops time and
    // reports the state, happens with its three buttons in place.
    root.setActive(false);
    auto& panel = root.addComponent<LinquPanel>();
    panel.chekuBtn = &buttonObject(w, "cheku", &root);
    panel.jixuBtn = &buttonObject(w, "jixu", &root);
    panel.closeBtn = &buttonObject(w, "close", &root);

    root.setActive(true);
    EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 0.0f);
    ASSERT_FALSE(s.host.statesSent().empty());
    EXPECT_EQ(s.host.statesSent().back(), LinquPanel::kState);
    s.engine.step(OverlayScene::kFrame);
    click(*panel.jixuBtn);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 1.0f);

    root.setActive(true);
    click(*panel.chekuBtn);
    // The flag is set during the click and lives in the shared manager, so it is still there once
    // the menu scene has replaced this one.
    EXPECT_TRUE(GameDataManager::Instance().istrue);
    s.engine.step(OverlayScene::kFrame);
    EXPECT_EQ(menuLoads, 1);
    GameDataManager::resetForTests();
}

// A publisher level button for `level` with its lock picture.
struct LevelButton : OverlayScene {
    LevelButton(int level, int unlockLevel, bool reward) {
        live("xiaomi", 8, reward);
        addBridge();
        // The scene is named "3" but has build index 7, so a load that used the level number as an
        // index would not be counted. The callback keeps this object's address, so a LevelButton
        // must not be copied or moved.
        engine.scenes().add(7, "3", [this](Engine&) { ++levelThreeLoads; });
        // A negative value leaves the stored unlock level unwritten.
        if (unlockLevel >= 0) engine.prefs().setInt(ProfileKeys::UnlockLevel, unlockLevel);
        GameObject& o = buttonObject(engine.world(), "LevelButton");
        lock = &engine.world().createObject(LevelSelectBtn::kLockChild, &o);
        button = &o.addComponent<LevelSelectBtn>();
        button->levelName = level;
        // Twice the fixed step, so that rounding cannot leave the run short of a physics step,
        // which is when the lock picture is updated.
        run(2 * Time::kFixedDeltaTime);  // through a physics step
    }
    void press() { click(button->gameObject()); }
    LevelSelectBtn* button = nullptr;
    GameObject* lock = nullptr;
    int levelThreeLoads = 0;
};

TEST(PublisherLevelButton, AnOpenLevelLoadsItsSceneAndIsRemembered) {
    // Level 3 with unlock level 3 is the highest open level: the limit itself counts as unlocked.
    LevelButton b(3, 3, false);
    EXPECT_FALSE(b.lock->activeSelf());
    b.press();
    b.engine.step(OverlayScene::kFrame);
    EXPECT_EQ(b.levelThreeLoads, 1);
    EXPECT_EQ(b.engine.prefs().getInt(ProfileKeys::CurrentLevel), 3);
}

TEST(PublisherLevelButton, TheNextLevelOpensByVideoAndTheLockFollows) {
    // Level 3 is exactly one above the unlock level 2, the only distance at which a video may open
    // it, and rewards are on.
    LevelButton b(3, 2, true);
    EXPECT_TRUE(b.lock->activeSelf());
    b.press();
    EXPECT_EQ(b.engine.prefs().getInt(ProfileKeys::UnlockLevel), 3);
    // The press has already raised the stored level; the picture follows only after a physics
    // step.
    b.run(2 * Time::kFixedDeltaTime);
    EXPECT_FALSE(b.lock->activeSelf());
    EXPECT_EQ(b.levelThreeLoads, 0) << "unlocking does not launch";
}

TEST(PublisherLevelButton, LockedLevelsTipByLanguageAndTwoAheadNeverOfferAVideo) {
    struct Case {
        int unlockLevel;
        bool reward;
        const char* lang;
        const char* tip;
    };
    // The first two cases are one level ahead with rewards off. The last two are two ahead with
    // rewards on, which must still not lead to a video.
    for (Case c : {Case{2, false, "zh", "关卡还未解锁"},
                   Case{2, false, "en", "Levels have not been unlocked"},
                   Case{1, true, "zh", "请先解锁之前的关卡"},
                   Case{1, true, "en", "Please unlock the previous level first"}}) {
        LevelButton b(3, c.unlockLevel, c.reward);
        // Set after the button is built, so the tip's language has to be read at the press.
        b.engine.prefs().setString(ProfileKeys::OverlayLang, c.lang);
        b.press();
        ASSERT_FALSE(b.host.tipsShown().empty()) << c.tip;
        EXPECT_EQ(b.host.tipsShown().back(), c.tip);
        EXPECT_EQ(b.engine.prefs().getInt(ProfileKeys::UnlockLevel), c.unlockLevel);
        const auto& calls = b.host.callsMade();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "openVideo"), calls.end()) << c.tip;
    }
}

TEST(PublisherLevelButton, TheFirstLevelIsAlwaysOpen) {
    LevelButton b(1, 0, false);
    // The stored 0 is raised to 1 without a press, so the first level can be played on a profile
    // that has unlocked nothing.
    EXPECT_EQ(b.engine.prefs().getInt(ProfileKeys::UnlockLevel), 1);
    EXPECT_FALSE(b.lock->activeSelf());
}

}  // namespace
}  // namespace velorun
