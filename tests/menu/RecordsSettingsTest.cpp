/*
 * Drives the menu's record and settings panels through presses, toggles and direct calls, then
 * compares widget texts, stored profile keys, the master volume and the renderer's quality level
 * with the expected values. The tests share the fixture's profile and engine, so a second open()
 * plays the part of a restart: what the new menu shows has to come from the profile. Keys that
 * matter while the menu opens, such as the language, are therefore written before open(). Settings
 * buttons are pressed after the test has swapped mainPanel for settingsPanel by hand, and a test
 * that plugs in its own renderer detaches it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/MenuFixture.h"
#include "platform/AudioBackend.h"
#include "platform/RenderBackend.h"
#include "platform/Transform.h"
#include "platform/ui/UiToggle.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

// Both helpers take the menu as an argument, because a test that reopens it holds two references
// and has to say which one it means.
class RecordsSettings : public MenuFixture {
  protected:
    // Mode 0 is the direction buttons, 1 the tilt; each toggle sits under its own holder.
    static UiToggle& controlToggle(MenuController& menu, int mode) {
        // The path runs from toggleControl to the holder at index mode and on to that holder's
        // child 0, which carries the UiToggle. The component is dereferenced unchecked, so mode
        // must be 0 or 1 and the toggle must stay the holder's first child.
        return *menu.widgets.toggleControl->child(static_cast<std::size_t>(mode))
                    .child(0)
                    .gameObject()
                    .getComponent<UiToggle>();
    }
    void chooseControl(MenuController& menu, int mode) {
        // 1 - mode is the other toggle: choosing mode 1 switches toggle 0 off. It goes off
        // silently, so the menu hears of one change, the one made by setIsOn on the chosen toggle.
        controlToggle(menu, 1 - mode).setIsOnWithoutNotify(false);
        controlToggle(menu, mode).setIsOn(true);
    }
};

TEST_F(RecordsSettings, TheFirstRunProfileShowsZeroRecords) {
    MenuController& menu = open();
    menu.Records();
    EXPECT_TRUE(menu.widgets.recordPanel->activeSelf());
    EXPECT_FALSE(menu.widgets.mainPanel->activeSelf());
    // Distances are printed as whole numbers and times with one decimal, so a profile without
    // records reads "0 m." but "0.0 s.".
    EXPECT_EQ(text(menu.widgets.metersText), "0 m.");
    EXPECT_EQ(text(menu.widgets.metersAccelText), "0 m.");
    EXPECT_EQ(text(menu.widgets.timeText), "0.0 s.");
    EXPECT_EQ(text(menu.widgets.timeAccelText), "0.0 s.");
    EXPECT_EQ(text(menu.widgets.maxMetersText), "0 m.");
    EXPECT_EQ(text(menu.widgets.maxTimeText), "0.0 s.");
}

TEST_F(RecordsSettings, RecordsAreShownPerControlModeWithTheTotals) {
    MenuController& menu = open();
    // These keys are written after open(), so the panel can show them only if it reads the profile
    // when the button is pressed.
    prefs().setInt(ProfileKeys::MaxMeters, 1200);
    prefs().setInt(ProfileKeys::MaxAccelMeters, 345);
    prefs().setFloat(ProfileKeys::MaxTime, 83.5f);
    prefs().setFloat(ProfileKeys::MaxAccelTime, 12.0f);
    prefs().setInt(ProfileKeys::TotalMeters, 98765);
    prefs().setFloat(ProfileKeys::TotalTime, 4321.5f);
    ASSERT_TRUE(press("Records"));
    EXPECT_TRUE(menu.widgets.recordPanel->activeSelf());
    EXPECT_EQ(text(menu.widgets.metersText), "1200 m.");
    EXPECT_EQ(text(menu.widgets.metersAccelText), "345 m.");
    EXPECT_EQ(text(menu.widgets.timeText), "83.5 s.");
    EXPECT_EQ(text(menu.widgets.timeAccelText), "12.0 s.");
    // The widgets named max* show the Total* keys: maxMetersText is 98765 from TotalMeters, while
    // the 1200 of MaxMeters belongs in metersText.
    EXPECT_EQ(text(menu.widgets.maxMetersText), "98765 m.");
    EXPECT_EQ(text(menu.widgets.maxTimeText), "4321.5 s.");
}

TEST_F(RecordsSettings, TheControlModeIsStoredAndSelectedAgainAfterARestart) {
    MenuController& menu = open();
    EXPECT_EQ(menu.settings().control(), 0);
    EXPECT_TRUE(controlToggle(menu, 0).isOn());
    chooseControl(menu, 1);
    // The choice must reach both the profile and settings() at once; no separate save step
    // follows.
    EXPECT_EQ(prefs().getInt(ProfileKeys::Control), 1);
    EXPECT_EQ(menu.settings().control(), 1);

    MenuController& again = open();
    EXPECT_EQ(again.settings().control(), 1);
    EXPECT_TRUE(controlToggle(again, 1).isOn());
    EXPECT_FALSE(controlToggle(again, 0).isOn());
    // Going back to 0 shows that a stored 1 is overwritten too, which the first choice could not
    // prove.
    chooseControl(again, 0);
    EXPECT_EQ(prefs().getInt(ProfileKeys::Control), 0);
}

TEST_F(RecordsSettings, TheSoundSwitchSurvivesARestart) {
    MenuController& menu = open();
    // Sound is on at the start, so a single call has to take the key to 0.
    menu.ChangeMute();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Sound), 0);

    MenuController& again = open();
    EXPECT_EQ(again.settings().sound(), 0);
    // sound0 is the picture for sound off and sound1 the one for sound on; exactly one of them may
    // be active.
    EXPECT_TRUE(again.widgets.sound0->activeSelf());
    EXPECT_FALSE(again.widgets.sound1->activeSelf());
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
}

// The overlay's music switch drives the volume every frame; the menu's sound switch must still
// be heard: sound plays only while both are on, and neither writes the other's key.
TEST_F(RecordsSettings, TheSoundButtonIsHeardWhateverTheMusicSwitchSays) {
    struct Case {
        int music;
        int sound;
        float heard;
    };
    for (const Case c : {Case{1, 1, 1.0f}, Case{1, 0, 0.0f}, Case{0, 1, 0.0f}, Case{0, 0, 0.0f}}) {
        prefs().setInt(ProfileKeys::Music, c.music);
        // The key starts at the opposite value, so one press has to bring it to c.sound: for sound
        // 0 it starts at 1 and is flipped to 0.
        prefs().setInt(ProfileKeys::Sound, 1 - c.sound);
        MenuController& menu = open();
        menu.widgets.mainPanel->setActive(false);
        menu.widgets.settingsPanel->setActive(true);
        ASSERT_TRUE(press("Sound"));
        // Several frames are run, so a volume that is right after the press but overwritten on a
        // later frame would be caught.
        for (int k = 0; k < 3; ++k) engine.step(kFrame);
        EXPECT_FLOAT_EQ(engine.audio().masterVolume(), c.heard)
            << "music " << c.music << " sound " << c.sound;
        EXPECT_EQ(prefs().getInt(ProfileKeys::Sound), c.sound);
        EXPECT_EQ(prefs().getInt(ProfileKeys::Music), c.music);
        EXPECT_EQ(menu.widgets.sound0->activeSelf(), c.sound == 0);
    }
}

TEST_F(RecordsSettings, AMenuAfterARaceThatLeftTheVolumeDownIsHeardAgain) {
    // The first open() stands for the menu before the race and the second for the return to it.
    // The volume belongs to the engine's audio, which outlives both menus, so the 0 set in between
    // would remain unless the new menu raises it.
    open();
    engine.audio().setMasterVolume(0.0f);  // a race's loading screen does this
    open();
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
}

TEST_F(RecordsSettings, TheOverlayLanguageButtonsStoreTheirCodeUntilTheNextStart) {
    MenuController& menu = open();
    menu.widgets.mainPanel->setActive(false);
    menu.widgets.settingsPanel->setActive(true);
    ASSERT_TRUE(press("OverlayEnglish"));
    EXPECT_EQ(prefs().getString(ProfileKeys::OverlayLang), "en");
    ASSERT_TRUE(press("OverlayChinese"));
    EXPECT_EQ(prefs().getString(ProfileKeys::OverlayLang), "zh");
    ASSERT_TRUE(press("OverlayEnglish"));
    // The last press stored "en", yet after open() the key reads "zh": opening the menu puts that
    // value back, so a choice made here lasts for one session.
    open();
    EXPECT_EQ(prefs().getString(ProfileKeys::OverlayLang), "zh");
}

// A renderer that only remembers the level it was given (Auto comes out as Low here).
class QualityProbe : public RenderBackend {
  public:
    void render(World&) override {}
    FrameStats lastFrameStats() const override { return {}; }
    void setQuality(GraphicsQuality::Level level) override {
        given = level;
        used = level == GraphicsQuality::Level::Auto ? GraphicsQuality::Level::Low : level;
    }
    GraphicsQuality::Level quality() const override { return used; }
    // given is the level exactly as passed in and used is the level in force. They part only for
    // Auto, where given stays Auto and used becomes Low; a caption like "AUTO (LOW)" needs both.
    GraphicsQuality::Level given = GraphicsQuality::Level::Auto;
    GraphicsQuality::Level used = GraphicsQuality::Level::Low;
};

TEST_F(RecordsSettings, TheGraphicsButtonGoesRoundTheLevelsAndIsKept) {
    prefs().setInt(ProfileKeys::Lang, 0);
    QualityProbe renderer;
    // The probe is set before open(), because the caption is checked before any button has been
    // pressed.
    engine.setRenderer(&renderer);
    MenuController& menu = open();
    EXPECT_EQ(text(menu.widgets.qualityText), "AUTO (LOW)");
    menu.widgets.mainPanel->setActive(false);
    menu.widgets.settingsPanel->setActive(true);
    // Five presses for four levels: from Auto to Low, Medium, High, Auto and Low again. The fifth
    // shows that the cycle carries on after wrapping, and it leaves Low stored for the reopened
    // menu below.
    const struct {
        GraphicsQuality::Level level;
        const char* shown;
    } turns[] = {{GraphicsQuality::Level::Low, "LOW"},
                 {GraphicsQuality::Level::Medium, "MEDIUM"},
                 {GraphicsQuality::Level::High, "HIGH"},
                 {GraphicsQuality::Level::Auto, "AUTO (LOW)"},
                 {GraphicsQuality::Level::Low, "LOW"}};
    for (const auto& t : turns) {
        ASSERT_TRUE(press("Quality"));
        EXPECT_EQ(renderer.given, t.level);
        // The profile holds the enum's number, so reordering GraphicsQuality::Level would change
        // the meaning of profiles already saved.
        EXPECT_EQ(prefs().getInt(ProfileKeys::Quality), static_cast<int>(t.level));
        EXPECT_EQ(text(menu.widgets.qualityText), t.shown);
    }
    MenuController& again = open();
    EXPECT_EQ(text(again.widgets.qualityText), "LOW");
    // The engine was given a pointer to a local object, so it has to let go before the probe is
    // destroyed.
    engine.setRenderer(nullptr);
}

// The graphics and ghost captions and the quality's name follow the menu's language.
TEST_F(RecordsSettings, TheGraphicsAndGhostCaptionsFollowTheLanguage) {
    QualityProbe renderer;
    engine.setRenderer(&renderer);
    prefs().setInt(ProfileKeys::Lang, 6);
    MenuController& menu = open();
    menu.widgets.mainPanel->setActive(false);
    menu.widgets.settingsPanel->setActive(true);
    EXPECT_EQ(text(object("QualityLabel").getComponent<UiText>()), "GRAFIK");
    EXPECT_EQ(text(object("Ghosts").getComponentInChildren<UiText>()), "GEISTER");
    EXPECT_EQ(text(menu.widgets.qualityText), "AUTO (NIEDRIG)");

    // Language toggles are direct children of toggleLanguage, at the index of their language: 8 is
    // Chinese, 6 is German. They have no holder in between, unlike the control toggles.
    auto& chinese = *menu.widgets.toggleLanguage->child(8).gameObject().getComponent<UiToggle>();
    auto& german = *menu.widgets.toggleLanguage->child(6).gameObject().getComponent<UiToggle>();
    german.setIsOnWithoutNotify(false);
    chinese.setIsOn(true);
    // The same menu is read again without reopening it, so the toggle itself must redraw both
    // captions and the name of the level.
    EXPECT_EQ(text(object("QualityLabel").getComponent<UiText>()), "画质");
    EXPECT_EQ(text(object("Ghosts").getComponentInChildren<UiText>()), "幽灵");
    EXPECT_EQ(text(menu.widgets.qualityText), "自动 (低)");
    engine.setRenderer(nullptr);
}

// Ghosts ride along until the player turns them off; a tap on the switch is kept.
TEST_F(RecordsSettings, TheGhostSwitchIsOnAtFirstAndATapTurnsGhostsOffForGood) {
    MenuController& menu = open();
    menu.widgets.mainPanel->setActive(false);
    menu.widgets.settingsPanel->setActive(true);
    engine.step(kFrame);
    UiToggle* ghosts = object("Ghosts").getComponent<UiToggle>();
    ASSERT_NE(ghosts, nullptr);
    EXPECT_TRUE(ghosts->isOn());
    // The switch reads as on while its key is absent: on is the default, and opening the menu must
    // not write it.
    EXPECT_FALSE(prefs().hasKey(ProfileKeys::Ghosts));
    // The point (0.5, 0.5) is the middle of the widget. A real touch is sent there, so the path
    // from input to toggle is tested as well.
    const glm::vec2 at = onWidget("Ghosts", {0.5f, 0.5f});
    touchDown(at);
    touchUp(at);
    EXPECT_FALSE(ghosts->isOn());
    // The default passed here is 1, so the 0 can only be a stored value; a missing key would give
    // 1 and fail.
    EXPECT_EQ(prefs().getInt(ProfileKeys::Ghosts, 1), 0);

    MenuController& again = open();
    again.widgets.mainPanel->setActive(false);
    again.widgets.settingsPanel->setActive(true);
    engine.step(kFrame);
    EXPECT_FALSE(object("Ghosts").getComponent<UiToggle>()->isOn());
}

}  // namespace
}  // namespace velorun::test
