/*
 * Drives a race controller through what can follow a race: the next level, a reload, the menu,
 * paying or watching a video for a locked level, and extra time. A Flow registers empty scenes,
 * writes the profile, builds the race and puts its end panel up. A test then calls a controller
 * method or presses a button, and checks panels, stored values and the scene loaded. The race
 * copies some profile values at its start, so the profile is written before the build. A requested
 * scene load is carried out in a later step, so the old race's panels are read before stepping.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"
#include "race/LevelProgression.h"
#include "race/RaceFixture.h"
#include "race/TimeAddBtn.h"
#include "race/UnlockOffer.h"
#include "race/UnlockOfferPanel.h"
#include "scenes/RaceSceneBuilder.h"
#include "shared/GameDataManager.h"
#include "shared/ProfileKeys.h"
#include "support/RefusingStore.h"

namespace velorun {
namespace {

using test::RaceFixture;

// Twenty frames make a second: a video of 0.5 s spans about ten steps, and 300 steps are 15 s of
// race.
constexpr float kFrame = 0.05f;
// Scene indices start at 0, so -1 cannot be mistaken for a loaded scene.
constexpr int kNoScene = -1;
// Every level open, so a test sets only the states it is about.
constexpr const char* kAllOpen = "0000000000000000000000";
// Indexed from 0 like the characters of the level string, so level 11 sits at index 10 and costs
// 300, the price the offer tests below work with.
const std::vector<int> kPrices = {0,   40,  60,  80,  100, 120, 150, 180, 210, 250, 300,
                                  340, 380, 420, 480, 520, 560, 600, 650, 700, 800, 1000};

// Builds the settings text of a level as two G elements, the first with the type and times, the
// second with the player values. Levels 100 and 101 name a Type; a numbered stage leaves it out.
std::string entry(int level) {
    std::string race = "<G>";
    if (level == 100) race += "<Type>Endless</Type>";
    if (level == 101) race += "<Type>Survival</Type>";
    race += "<MaxTime>20</MaxTime><HalfTime>15</HalfTime><GoalTime>10</GoalTime></G>";
    return race + "<G><StartPlayer>10</StartPlayer><EndPlayer>50</EndPlayer></G>";
}

// Works on its own copy of the string, so kAllOpen stays as it is and calls can be nested to set
// several states. The index counts from 0 and must lie inside the string, since operator[] does
// not check it.
std::string withState(std::string levels, int index, char state) {
    levels[static_cast<std::size_t>(index)] = state;
    return levels;
}

// A race of `level` in a light stand-in for its scene, with the race panels (the end panel
// shown), the unlock offer and a host that confirms videos. The menu and race scenes the race may
// load are empty, so a test sees which one was asked for.
struct Flow {
    // The order matters: the scene is loaded first, so the race is built in it, and the profile is
    // filled before the build, because the controller keeps start values such as "AdControl". The
    // load count is taken last, so setup loads are not counted as loads asked for by the test.
    explicit Flow(int level, const std::string& levels = kAllOpen, int gold = 500, int lang = 0,
                  int adControl = 0) {
        for (int index = 0; index <= RaceSceneBuilder::kLastRaceScene; ++index) {
            f.engine.scenes().add(index, "Scene-" + std::to_string(index), [](Engine&) {});
        }
        // Index 0 is the menu, where MainMenu() leads. A level for which sceneFor gives 0 is run
        // in scene 1 instead, so a later move to the menu can still be told from staying.
        const int scene = RaceSceneBuilder::sceneFor(level);
        f.engine.loadSceneNow(scene == 0 ? 1 : scene);
        Prefs& prefs = f.engine.prefs();
        prefs.setString("Levels", levels);
        prefs.setInt("Gold", gold);
        prefs.setInt("Lang", lang);
        prefs.setInt("AdControl", adControl);
        prefs.setInt("Sound", 1);
        host = &f.addServices();
        f.build(level, entry(level));
        f.buildHud();
        UiBuilder ui(f.engine.world());
        ui.eventSystem();
        UnlockOfferPanel::build(ui, *c().hud.overPanel, c(), c().hud);
        // Prices are put straight into the session, after the build has created it and before an
        // offer can be opened.
        c().session().unlockPrices = kPrices;
        f.engine.step(kFrame);
        c().DelayOverPanel();  // the end panel is up, as after a race
        startLoads = f.engine.scenesLoaded();
    }

    // Valid while the race's scene is loaded. Going to the menu removes the GameController, so
    // after a load a test should look at the engine or the profile instead.
    GameController& c() { return *f.controller; }
    Prefs& prefs() { return f.engine.prefs(); }
    UnlockOfferPanel::Parts offer() { return UnlockOfferPanel::find(c().hud); }
    // A null object counts as hidden, so a panel that was never built fails an expectation to be
    // shown rather than crashing the test.
    bool shown(GameObject* o) const { return o && o->activeSelf(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) f.engine.step(kFrame);
    }
    // The build index loaded since the race started, or kNoScene.
    int loaded() const {
        // Compares load counts, not scene indices: reloading level 12 goes from scene 2 to scene
        // 2, which an index alone could not tell from staying.
        return f.engine.scenesLoaded() > startLoads ? f.engine.sceneIndex() : kNoScene;
    }
    // The LevelControl object outlives scene loads and carries the level into the next scene. 0
    // means that there is none in the world.
    int handedLevel() {
        const LevelControl* hand = LevelControl::find(f.engine.world());
        return hand ? hand->level : 0;
    }
    // A press as the event system delivers it: the control becomes the one pressed last.
    void press(GameObject& control) {
        EventSystem::find(f.engine.world())->setSelectedGameObject(&control);
        control.getComponent<UiButton>()->click();
    }
    // Changes the selection without clicking, for tests where the selected control and the pressed
    // one must differ, or where nothing is selected.
    void select(GameObject* control) {
        EventSystem::find(f.engine.world())->setSelectedGameObject(control);
    }
    // Searches the host's whole call log, so a video requested at any time since the services were
    // added counts, finished or not.
    bool videoAsked() const {
        for (const std::string& call : host->callsMade()) {
            if (call == "openVideo") return true;
        }
        return false;
    }
    // Flags hold 0 or 1, so their sum is the number open; a flag never written adds 0. Comparing
    // sums before and after shows how many an unlock opened.
    int openFlags() {
        int open = 0;
        for (int n = 0; n <= 21; ++n) open += prefs().getInt(ProfileKeys::levelFlag(n));
        return open;
    }

    RaceFixture f;
    DesktopHost* host = nullptr;
    std::uint64_t startLoads = 0;
};

// The slot changed is k.from because slots count from 0: from level 10, slot 10 belongs to level
// 11. The rows for levels 14, 15 and 21 show that the scene is looked up per level and does not
// simply rise: 15 is in scene 3, 16 in scene 2, and 22 in scene 3 again.
TEST(LevelProgression, NextLevelLoadsTheNextLevelsSceneOrOpensTheOfferWhenItIsLocked) {
    struct Case {
        int from;
        char nextState;
        int scene;  // kNoScene: stays, with the offer open
        int level;
    };
    // 'X' after a loss goes on like after a win: only 'L' stops it.
    for (const Case& k :
         {Case{10, 'X', 2, 11}, Case{10, 'L', kNoScene, 10}, Case{10, '0', 2, 11},
          Case{14, '0', 3, 15}, Case{15, '0', 2, 16}, Case{21, '0', 3, 22}, Case{1, '3', 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "from " << k.from << " next '" << k.nextState << "'");
        Flow r(k.from, withState(kAllOpen, k.from, k.nextState));
        r.c().NextLevel();
        const bool offer = k.scene == kNoScene;
        // Exactly one of two outcomes shows: the offer over the end panel, or the loading panel
        // with the end panel gone. These are read before the step because the step replaces the
        // scene.
        EXPECT_EQ(r.shown(r.c().hud.unlockPanel), offer);
        EXPECT_EQ(r.shown(r.c().hud.loadingPanel), !offer);
        EXPECT_EQ(r.shown(r.c().hud.overPanel), offer);
        r.step();
        EXPECT_EQ(r.loaded(), k.scene);
        EXPECT_EQ(r.handedLevel(), k.level);
        // An offer is not a transition, so it leaves the counter at 0; a load raises it to 1.
        EXPECT_EQ(r.prefs().getInt("AdControl"), offer ? 0 : 1);
    }
}

// Level 22 is the last of the 22 slots, so the next slot would be past the end of the string. The
// check has to come before the video is requested, or a player could watch one and go nowhere:
// even NextLevels() must leave the host uncalled.
TEST(LevelProgression, TheLastStageAndTheOpenModesHaveNoNextLevelAndPayNothing) {
    for (int level : {22, 100, 101}) {
        for (bool video : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << level << (video ? " video" : ""));
            Flow r(level);
            if (video) {
                r.c().NextLevels();
            } else {
                r.c().NextLevel();
            }
            r.step();
            EXPECT_EQ(r.loaded(), kNoScene);
            EXPECT_EQ(r.handedLevel(), level);
            EXPECT_EQ(r.prefs().getInt("Gold"), 500);
            EXPECT_EQ(r.prefs().getInt("AdControl"), 0);
            EXPECT_FALSE(r.shown(r.c().hud.unlockPanel));
            EXPECT_FALSE(r.videoAsked());
        }
    }
}

// Two values take part: the copy from the race start decides whether to count, and the stored
// value is what gets raised. With 3 at the start and 0 at the press, 3 passes the limit and 0
// becomes 1, not 4. With 4 at the start nothing is added. MainMenu never counts, even from 0.
TEST(LevelProgression, PlainTransitionsCountWhileTheRaceStartCopyIsThreeOrLess) {
    struct Case {
        const char* op;
        int atStart;  // "AdControl" when the race started
        int atPress;  // "AdControl" when the button is pressed
        int after;
    };
    for (const Case& k : {Case{"Reload", 3, 3, 4}, Case{"Reload", 4, 4, 4}, Case{"Reload", 0, 0, 1},
                          Case{"Reload", 3, 0, 1}, Case{"NextLevel", 2, 2, 3},
                          Case{"NextLevel", 5, 5, 5}, Case{"MainMenu", 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << k.op << " " << k.atStart << "/" << k.atPress);
        // The start value goes in through the constructor so that the controller copies it; the
        // line after changes the stored value alone.
        Flow r(5, kAllOpen, 500, 0, k.atStart);
        r.prefs().setInt("AdControl", k.atPress);
        EXPECT_TRUE(r.c().runOperation(k.op));
        EXPECT_EQ(r.prefs().getInt("AdControl"), k.after);
    }
}

// The pause is undone and the sound muted in the call itself, before the step that loads the
// scene. Level 12 runs in scene 2 and must come back in scene 2.
TEST(LevelProgression, ReloadLeavesThePausedRaceAndBuildsTheSameLevelAgain) {
    Flow r(12);
    r.c().Pause();
    r.c().Reload();
    EXPECT_FLOAT_EQ(r.f.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(r.shown(r.c().hud.pausePanel));
    EXPECT_FALSE(r.shown(r.c().hud.gameMainPanel));
    EXPECT_TRUE(r.shown(r.c().hud.loadingPanel));
    EXPECT_FLOAT_EQ(r.f.engine.audio().masterVolume(), 0.0f);
    r.step();
    EXPECT_EQ(r.loaded(), 2);
    EXPECT_EQ(r.handedLevel(), 12);
}

// The reward objects and the handed level survive the load, so the menu still finds them. The
// controller and Constant belong to the race scene, and Constant::instance() must become null with
// them rather than point at a destroyed object.
TEST(LevelProgression, MainMenuLoadsTheMenuAndKeepsWhatLivesAcrossScenes) {
    Flow r(4);
    r.c().Pause();
    r.c().MainMenu();
    EXPECT_FLOAT_EQ(r.f.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(r.shown(r.c().hud.loadingPanel));
    EXPECT_FALSE(r.shown(r.c().hud.pausePanel));
    r.step();
    World& w = r.f.engine.world();
    EXPECT_EQ(r.loaded(), 0);
    EXPECT_EQ(r.handedLevel(), 4);
    EXPECT_NE(w.findObjectOfType<RewardNode>(), nullptr);
    EXPECT_NE(w.findObjectOfType<RewardController>(), nullptr);
    EXPECT_EQ(w.findObjectOfType<GameController>(), nullptr);
    EXPECT_EQ(w.findObjectOfType<Constant>(), nullptr);
    EXPECT_EQ(Constant::instance(), nullptr);
}

// The host plays the video for half a second of real time: the reward lands in a frame,
// once, however often the host confirms it.
TEST(LevelProgression, ReloadsPaysFiveHundredOnlyWhenTheVideoHasBeenWatchedAndOnlyOnce) {
    Flow r(3, kAllOpen, 500);
    r.host->videoSeconds = 0.5f;
    r.c().Reloads();
    EXPECT_TRUE(r.host->videoPlaying());
    // Five frames are 0.25 s, half of the video: nothing may be paid or loaded yet. Six more bring
    // the total to 0.55 s, just past its end.
    r.step(5);
    EXPECT_EQ(r.prefs().getInt("Gold"), 500);
    EXPECT_FALSE(r.shown(r.c().hud.loadingPanel));
    EXPECT_EQ(r.loaded(), kNoScene);
    r.step(6);
    EXPECT_EQ(r.loaded(), 1);
    EXPECT_EQ(r.prefs().getInt("Gold"), 1000);
    EXPECT_EQ(r.prefs().getInt("AdControl"), 1);
    // Repeats the host's confirmation by hand. The pending reward was used up by the first one, so
    // the tokens stay at 1000 instead of reaching 1500.
    r.f.engine.world().findObjectOfType<RewardNode>()->RewardSuccess();
    r.step();
    EXPECT_EQ(r.prefs().getInt("Gold"), 1000);
}

// The player leaves for the menu while the video runs. Twenty frames are a full second, well past
// its 0.5 s, so the confirmation has had time to arrive and must find nothing to pay.
TEST(LevelProgression, AVideoThatReturnsAfterItsSceneHasGonePaysNothing) {
    Flow r(3, kAllOpen, 500);
    r.host->videoSeconds = 0.5f;
    r.c().Reloads();
    r.c().MainMenu();
    r.step(20);
    EXPECT_EQ(r.loaded(), 0);
    EXPECT_EQ(r.prefs().getInt("Gold"), 500);
    EXPECT_EQ(r.prefs().getInt("AdControl"), 0);
}

// The video ends within the NextLevels() call here, so no step is needed before the checks. The
// offer is filled with the old 200 tokens, which is too few for 300, although 1000 more are
// already stored. Reopening reads 1200, and paying 300 leaves 900.
TEST(LevelProgression, NextLevelsPaysAThousandAndTheOfferShowsTheTokensFromBefore) {
    Flow r(10, withState(kAllOpen, 10, 'L'), 200);
    r.c().NextLevels();
    EXPECT_TRUE(r.shown(r.c().hud.unlockPanel));
    EXPECT_EQ(r.offer().tokens->text(), "200");
    EXPECT_EQ(r.c().hud.unlockGoldText->text(), "YOU NEED 300 TOKEN TO UNLOCK THIS LEVEL.");
    EXPECT_EQ(r.prefs().getInt("Gold"), 1200);
    EXPECT_EQ(r.c().session().gold, 1200);
    // Closed and opened again, the offer starts from the paid tokens.
    r.c().DontPay();
    EXPECT_FALSE(r.shown(r.c().hud.unlockPanel));
    r.c().NextLevel();
    EXPECT_EQ(r.offer().tokens->text(), "1200");
    ASSERT_TRUE(r.offer().pay->usable());
    r.press(r.offer().pay->gameObject());
    r.step();
    EXPECT_EQ(r.loaded(), 2);
    EXPECT_EQ(r.handedLevel(), 11);
    EXPECT_EQ(r.prefs().getInt("Gold"), 900);
    EXPECT_EQ(r.prefs().getString("Levels"), kAllOpen);
}

TEST(LevelProgression, NextLevelsToAnOpenLevelLoadsItAndPaysAThousand) {
    Flow r(2, kAllOpen, 50);
    r.c().NextLevels();
    r.step();
    EXPECT_EQ(r.loaded(), 1);
    EXPECT_EQ(r.handedLevel(), 3);
    EXPECT_EQ(r.prefs().getInt("Gold"), 1050);
}

// Each row opens the offer for slot 10, priced 300, and checks texts, colours and button names
// together. Strings are compared exactly, including the doubled space in the language 5 row and
// the trailing space in a language 8 row.
TEST(UnlockOffer, TheOfferShowsThePriceLineTheVideoLineAndTheTokensByLanguage) {
    using Opener = UnlockTexts::Opener;
    struct Case {
        int lang;
        int gold;
        Opener opener;
        const char* priceLine;
        const char* videoLine;
    };
    const Case cases[] = {
        {0, 250, Opener::NextLevel, "YOU NEED 300 TOKEN TO UNLOCK THIS LEVEL.",
         "OR WATCH AN AD AND UNLOCK IT FOR FREE"},
        {0, 300, Opener::NextLevel, "UNLOCK NEXT LEVEL FOR 300 TOKENS?",
         "OR WATCH AN AD AND UNLOCK IT FOR FREE"},
        {2, 0, Opener::NextLevel, "300 TOKEN BEHAR DUZU MAILA DESBLOKEATZEKO.",
         "EDO IKUSI ANUNTZIO BAT ETA DOHAINIK DESBLOKEATU"},
        {5, 900, Opener::NextLevel, "SBLOCCARE QUESTO LIVELLO PER  300 GETTONI?",
         "O PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARLO GRATIS"},
        {7, 10, Opener::NextLevel, "NECESSITAS 300 TOKENS PARA DESBLOQUEAR ESTE NÍVEL",
         "OU PODES VER UM ANÚNCIO E DESBLOQUEÄ-LO GRÁTIS"},
        {8, 300, Opener::NextLevel, "解锁下一个关卡300金币", "免费观看视频领取免费金币"},
        {8, 100, Opener::NextLevels, "你需要 300 解锁此关卡 ", "免费观看视频进行解锁"},
        {9, 100, Opener::NextLevel, "before", "before"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "lang " << k.lang << " gold " << k.gold);
        Flow r(10, withState(kAllOpen, 10, 'L'), k.gold, k.lang);
        // Marks both lines first, so the row for language 9, which has no texts, can show that
        // they are left untouched while the price, tokens and buttons are still filled in.
        r.c().hud.unlockGoldText->setText("before");
        r.c().hud.unlockAdText->setText("before");
        UnlockOffer::open(r.c(), r.c().hud, 10, k.opener);
        const UnlockOfferPanel::Parts offer = r.offer();
        // Having exactly the price is enough: 300 tokens enable the button, 250 do not.
        const bool enough = k.gold >= 300;
        EXPECT_EQ(r.c().hud.unlockGoldText->text(), k.priceLine);
        EXPECT_EQ(r.c().hud.unlockAdText->text(), k.videoLine);
        EXPECT_EQ(offer.payPrice->text(), "300");
        EXPECT_EQ(offer.pay->interactable(), enough);
        const glm::vec4 look = enough ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_EQ(offer.payImage->color(), look);
        EXPECT_EQ(offer.payPrice->color(), look);
        // The name carries the slot that a press will act on. Pay gets its number only when it can
        // be afforded, while Watch has it either way.
        EXPECT_EQ(offer.pay->gameObject().name(), enough ? "Pay-10" : "Pay");
        EXPECT_EQ(offer.watch->gameObject().name(), "Watch-10");
        EXPECT_EQ(offer.tokens->text(), std::to_string(k.gold));
        EXPECT_TRUE(r.shown(r.c().hud.unlockPanel));
    }
}

// The boundary case: 300 tokens minus a price of 300 leaves 0, and slot 10 turns from 'L' to '0'
// before level 11 loads.
TEST(UnlockOffer, PayingUnlocksAndLoadsTheLevelAndLeavesNoTokensWhenThePriceWasAll) {
    Flow r(10, withState(kAllOpen, 10, 'L'), 300);
    r.c().NextLevel();
    r.press(r.offer().pay->gameObject());
    EXPECT_FALSE(r.shown(r.c().hud.unlockPanel));
    EXPECT_TRUE(r.shown(r.c().hud.loadingPanel));
    r.step();
    EXPECT_EQ(r.prefs().getInt("Gold"), 0);
    EXPECT_EQ(r.prefs().getString("Levels"), kAllOpen);
    EXPECT_EQ(r.loaded(), 2);
    EXPECT_EQ(r.handedLevel(), 11);
}

// A kill or a full disk between the writes of an unlock must not take the tokens and leave
// the level locked (the next run would charge again): the store here refuses one key.
TEST(UnlockOffer, AnUnlockTheProfileCannotKeepWholeKeepsNothingOfIt) {
    struct Case {
        const char* name;
        const char* refused;
        bool video;
    };
    const Case cases[] = {{"paying, the level refused", "Levels", false},
                          {"a watched video, the reward refused", "Gold", true},
                          {"a watched video, the level refused", "Levels", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Flow r(10, withState(kAllOpen, 10, 'L'), 300, 0, 3);
        // Created after the Flow, so that the setup writes to the same keys are not refused.
        test::RefusingStore store(r.f.engine, k.refused);
        ASSERT_TRUE(store.ready());
        const int flagsBefore = r.openFlags();
        r.c().NextLevel();
        r.press(k.video ? r.offer().watch->gameObject() : r.offer().pay->gameObject());
        r.step();
        EXPECT_EQ(r.prefs().getInt("Gold"), 300);
        EXPECT_EQ(r.prefs().getString("Levels"), withState(kAllOpen, 10, 'L'));
        EXPECT_EQ(r.prefs().getInt("AdControl"), 3);
        EXPECT_EQ(r.openFlags(), flagsBefore);
        // An unsaved payment leaves the offer up; a watched video still goes on.
        EXPECT_EQ(r.loaded(), k.video ? 2 : kNoScene);
    }
}

// The press helper still calls click(), so this shows that the button itself ignores it while it
// is not interactable.
TEST(UnlockOffer, WithTooFewTokensThePayButtonCannotBePressed) {
    Flow r(10, withState(kAllOpen, 10, 'L'), 250);
    r.c().NextLevel();
    r.press(r.offer().pay->gameObject());
    r.step();
    EXPECT_EQ(r.loaded(), kNoScene);
    EXPECT_EQ(r.prefs().getInt("Gold"), 250);
    EXPECT_EQ(r.prefs().getString("Levels"), withState(kAllOpen, 10, 'L'));
}

// Paying starts from the stored tokens, not from the copy the race took at its start.
TEST(UnlockOffer, PayingReadsTheTokensStoredNowAndNeverGoesBelowZero) {
    {
        Flow r(10, withState(kAllOpen, 10, 'L'), 500);
        r.c().NextLevel();
        r.prefs().setInt("Gold", 600);  // a reward window paid during the offer
        r.press(r.offer().pay->gameObject());
        r.step();
        EXPECT_EQ(r.prefs().getInt("Gold"), 300);
        EXPECT_EQ(r.loaded(), 2);
    }
    {
        Flow r(10, withState(kAllOpen, 10, 'L'), 500);
        r.c().NextLevel();
        r.prefs().setInt("Gold", 100);  // spent since
        r.press(r.offer().pay->gameObject());
        r.step();
        EXPECT_EQ(r.prefs().getInt("Gold"), 100);
        EXPECT_EQ(r.prefs().getString("Levels"), withState(kAllOpen, 10, 'L'));
        EXPECT_EQ(r.loaded(), kNoScene);
        EXPECT_TRUE(r.shown(r.c().hud.unlockPanel));
        EXPECT_EQ(r.c().hud.unlockGoldText->text(), "YOU NEED 300 TOKEN TO UNLOCK THIS LEVEL.");
        EXPECT_EQ(r.offer().tokens->text(), "100");
        EXPECT_FALSE(r.offer().pay->interactable());
    }
}

// The level is taken from the watch button when it is pressed; while the video plays the
// player presses something else, which must not change what is unlocked.
TEST(UnlockOffer, WatchUnlocksTheLevelOfTheButtonPressedBeforeTheVideo) {
    Flow r(10, withState(kAllOpen, 10, 'L'), 40, 0, 3);
    // Flag 1 is already open, so the unlock has to move on to flag 2, the next one still closed.
    r.prefs().setInt(ProfileKeys::levelFlag(1), 1);
    r.host->videoSeconds = 0.5f;
    r.c().NextLevel();
    r.press(r.offer().watch->gameObject());
    // The slot is stored at the press. The new selection and the rename to "Watch-3" below would
    // mislead code that read the button again when the video ends.
    EXPECT_EQ(r.c().session().currentAdLevel, 10);
    const int flagsBefore = r.openFlags();
    r.select(&r.offer().pay->gameObject());
    r.offer().watch->gameObject().setName("Watch-3");
    // Eleven frames are 0.55 s, past the end of the video. The unlock then adds 100 to the 40
    // tokens and sets the counter from 3 to 0.
    r.step(11);
    EXPECT_EQ(r.prefs().getString("Levels"), kAllOpen);
    EXPECT_EQ(r.prefs().getInt("AdControl"), 0);
    EXPECT_EQ(r.prefs().getInt("Gold"), 140);
    EXPECT_EQ(r.openFlags(), flagsBefore + 1);
    EXPECT_EQ(r.prefs().getInt(ProfileKeys::levelFlag(2)), 1);
    EXPECT_EQ(r.loaded(), 2);
    EXPECT_EQ(r.handedLevel(), 11);
}

// The search for a closed flag covers 1 to 21. With those open it stops without an error, leaves
// flag 0 alone, and the level still loads.
TEST(UnlockOffer, AWatchedUnlockOpensNoPublisherFlagWhenAllAreOpen) {
    Flow r(10, withState(kAllOpen, 10, 'L'));
    for (int n = 1; n <= 21; ++n) r.prefs().setInt(ProfileKeys::levelFlag(n), 1);
    r.c().NextLevel();
    r.press(r.offer().watch->gameObject());
    r.step();
    EXPECT_EQ(r.openFlags(), 21);
    EXPECT_EQ(r.prefs().getInt(ProfileKeys::levelFlag(0)), 0);
    EXPECT_EQ(r.loaded(), 2);
}

// Watch() reads the slot from the selected control's name. With nothing selected there is no slot,
// so no video is requested and the pending level stays at kNoAdLevel.
TEST(UnlockOffer, WatchWithoutANamedButtonAsksForNoVideo) {
    Flow r(10, withState(kAllOpen, 10, 'L'));
    r.select(nullptr);
    r.c().Watch();
    EXPECT_FALSE(r.videoAsked());
    EXPECT_EQ(r.c().session().currentAdLevel, GameController::kNoAdLevel);
}

// Whatever the menu chose last, the level unlocked is the one loaded next, and a won level
// is never set back to open.
TEST(UnlockOffer, PlayerWatchUnlocksTheLevelThatIsLoadedAndKeepsWonLevels) {
    struct Case {
        char nextState;
        char after;
    };
    for (const Case& k : {Case{'L', '0'}, Case{'X', '0'}, Case{'2', '2'}}) {
        SCOPED_TRACE(testing::Message() << "next '" << k.nextState << "'");
        // GameDataManager is one shared instance that outlives a Flow, so it is reset before each
        // row and again at the end to keep the choice from reaching other tests.
        GameDataManager::resetForTests();
        GameDataManager::Instance().number = 0;
        std::string levels = withState(withState(kAllOpen, 0, '3'), 5, k.nextState);
        Flow r(5, levels);
        r.c().PlayerWatch();
        r.step();
        levels[5] = k.after;
        EXPECT_EQ(r.prefs().getString("Levels"), levels);
        EXPECT_EQ(r.prefs().getInt(ProfileKeys::levelFlag(1)), 1);
        EXPECT_EQ(r.loaded(), 1);
        EXPECT_EQ(r.handedLevel(), 6);
    }
    GameDataManager::resetForTests();
}

// The three operations are known by name, so runOperation returns true, yet without a pending
// level they must not unlock, count, pay or load.
TEST(UnlockOffer, ShowRewardedAdWithNothingPendingAndAdYesAdNoChangeNothing) {
    const std::string levels = withState(kAllOpen, 10, 'L');
    Flow r(10, levels, 500, 0, 2);
    for (const char* op : {"ShowRewardedAd", "AdYes", "AdNo"}) {
        EXPECT_TRUE(r.c().runOperation(op)) << op;
    }
    r.step();
    EXPECT_EQ(r.loaded(), kNoScene);
    EXPECT_EQ(r.prefs().getString("Levels"), levels);
    EXPECT_EQ(r.prefs().getInt("AdControl"), 2);
    EXPECT_EQ(r.prefs().getInt("Gold"), 500);
    EXPECT_FALSE(r.shown(r.c().hud.loadingPanel));
}

// After 15 s the clock stands at 5 s and is red. Adding 60 and running one frame of 0.05 s gives
// 64.95, and the race limit grows from 20 to 80. The colour is not set back, although much more
// time is left.
TEST(UnlockOffer, TimeAddGivesTheRunningRaceAMinuteMoreAndTheClockStaysRed) {
    Flow r(5);
    r.c().Go();
    r.step(300);  // 15 s of a 20 s race
    ASSERT_EQ(r.c().raceStatus(), RaceStatus::Race);
    EXPECT_NEAR(r.c().session().timer, 5.0f, 0.01f);
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(r.c().hud.timeText->color(), red);
    r.c().TimeAdd();
    r.step();
    EXPECT_NEAR(r.c().session().timer, 64.95f, 0.01f);
    EXPECT_EQ(r.c().hud.timeText->color(), red);
    EXPECT_FLOAT_EQ(r.c().session().maxTime, 80.0f);
}

// This button works on the stored "MaxTime" record, 30.5 plus 60, and not on the running race,
// whose session has a maxTime of its own. The click reaches the component through a binding by
// method name, so the string must match.
TEST(UnlockOffer, TimeAddBtnAddsAMinuteToTheStoredSurvivalRecordOnly) {
    Flow r(101);
    r.prefs().setFloat("MaxTime", 30.5f);
    GameObject& button = r.f.engine.world().createObject("TimeAddBtn");
    TimeAddBtn& video = button.addComponent<TimeAddBtn>();
    button.addComponent<UiButton>().onClick().addBinding(video, "TimeAdd");
    const float raceTime = r.c().session().maxTime;
    r.press(button);
    EXPECT_FLOAT_EQ(r.prefs().getFloat("MaxTime"), 90.5f);
    EXPECT_FLOAT_EQ(r.c().session().maxTime, raceTime);
}

}  // namespace
}  // namespace velorun
