/*
 * Drives the level map of the menu from stored profile strings to launched race scenes. Each
 * character of the 22-character Levels string sets the state of the slot at the same index, which
 * the tests read back from the slot's name, cover, button and stars. They then press controls by
 * object name and follow the effect into Prefs, the unlock dialog, the scene index and the
 * LevelControl hand-off. Names count from two bases: L-2 and Locked-2 are slot index 1, while
 * Pay-1 and Watch-1 carry that index itself.
 */
#include <gtest/gtest.h>

#include "menu/MenuFixture.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"
#include "publisher/Constant.h"
#include "race/LevelControl.h"

namespace velorun::test {
namespace {

// The helpers depend on the child order of a slot: child 0 holds the stars at 0 to 2, the cup at 3
// and the label at 4, and child 1 is the cover.
class LevelMapTest : public MenuFixture {
  protected:
    // Stores the profile before opening the scene, so the menu starts from these values. Each call
    // loads the scene again, which lets a loop call it once per case.
    MenuController& openWith(std::string levels, std::string cups, int lang, int gold = 50) {
        prefs().setString("M1", "000000");
        prefs().setString("Levels", levels);
        prefs().setString("Cups", cups);
        prefs().setString("Bikes", "20000");
        prefs().setInt("Lang", lang);
        prefs().setInt("Gold", gold);
        MenuController& m = open();
        m.LoadLevelPanel();
        return m;
    }
    GameObject& slot(MenuController& m, int i) {
        return m.widgets.mapPanel->transform().child(static_cast<std::size_t>(i)).gameObject();
    }
    static GameObject& part(GameObject& o, std::size_t i) {
        return o.transform().child(i).gameObject();
    }
    // A star counts as earned only when its colour is exactly opaque white.
    int whiteStars(GameObject& s) {
        int n = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            if (part(part(s, 0), k).getComponent<UiImage>()->color() == glm::vec4(1.0f)) ++n;
        }
        return n;
    }
    std::string label(GameObject& s) { return text(part(part(s, 0), 4).getComponent<UiText>()); }
};

// A digit opens the slot and gives its star count, L shows the cover but keeps the button usable
// so the unlock dialog can be reached, and X shows the cover with a dead button. In "2LXX..." slot
// 0 is L-1 with two stars and slot 1 is Locked-2.
TEST_F(LevelMapTest, EachStateOfTheLevelStringShowsOnItsSlot) {
    struct Case {
        const char* levels;
        const char* cups;
        int lang;
        int index;
        const char* name;
        bool cover;
        bool pressable;
        int stars;
        bool cup;
        const char* label;
    };
    // The label also depends on the stars: in language 3 slot 0 reads PROLOGUE at 0 and PROLOGO at
    // 1. Stage numbers are the zero-based index, so L-4 is labelled "3 STAGE".
    const Case cases[] = {
        {"0XXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 0, "L-1", false, true, 0, false,
         "PROLOGUE"},
        {"0XXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 1, "L-2", true, false, 0, false,
         ""},
        {"2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 0, "L-1", false, true, 2, false,
         "PROLOGUE"},
        {"2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 1, "Locked-2", true, true, 0, false,
         ""},
        {"3330XXXXXXXXXXXXXXXXXX", "0100000000000000000000", 0, 1, "L-2", false, true, 3, true,
         "1 STAGE"},
        {"3330XXXXXXXXXXXXXXXXXX", "0100000000000000000000", 0, 3, "L-4", false, true, 0, false,
         "3 STAGE"},
        {"0XXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 3, 0, "L-1", false, true, 0, false,
         "PROLOGUE"},
        {"1XXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 3, 0, "L-1", false, true, 1, false,
         "PROLOGO"},
        {"3333301XXXXXXXXXXXXXXX", "0000000000000000000000", 8, 5, "L-6", false, true, 0, false,
         "第5 关"},
        {"3333331XXXXXXXXXXXXXXX", "0000000000000000000000", 8, 5, "L-6", false, true, 3, false,
         "5 场地"},
        {"3333331XXXXXXXXXXXXXXX", "0000000000000000000000", 1, 2, "L-3", false, true, 3, false,
         "ETAPA 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " lang " + std::to_string(c.lang) + " slot " +
                     std::to_string(c.index));
        MenuController& m = openWith(c.levels, c.cups, c.lang);
        GameObject& s = slot(m, c.index);
        EXPECT_EQ(s.name(), c.name);
        EXPECT_EQ(part(s, 1).activeSelf(), c.cover);
        EXPECT_EQ(s.getComponent<UiButton>()->interactable(), c.pressable);
        EXPECT_EQ(whiteStars(s), c.stars);
        EXPECT_EQ(part(part(s, 0), 3).getComponent<UiImage>()->color() == glm::vec4(1.0f), c.cup);
        // An empty label in the table means that the text is not compared.
        if (*c.label) {
            EXPECT_EQ(label(s), c.label);
        }
    }
}

// A balance equal to the price is the smallest one that must be accepted, and it leaves exactly 0.
TEST_F(LevelMapTest, ExactlyThePriceUnlocksAndLeavesNoTokens) {
    prefs().setInt("Lang", 0);
    MenuController& m = openWith("2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0);
    const int price = m.widgets.unlockPriceArray[1];
    // Gold is set only now because the price comes from the open menu; the step then gives the
    // menu a frame to run before the press.
    prefs().setInt("Gold", price);
    engine.step(kFrame);
    ASSERT_TRUE(press("Locked-2"));
    EXPECT_TRUE(m.widgets.unlockPanel->activeSelf());
    EXPECT_EQ(text(m.widgets.unlockGoldText),
              "UNLOCK THIS LEVEL FOR " + std::to_string(price) + " TOKENS?");
    EXPECT_EQ(text(m.widgets.unlockAdText), "OR WATCH AN AD AND UNLOCK IT FOR FREE");
    ASSERT_TRUE(press("Pay-1"));
    EXPECT_EQ(prefs().getInt("Gold"), 0);
    // Only the L at index 1 becomes 0, open without stars; the neighbours keep their state.
    EXPECT_EQ(prefs().getString("Levels"), "20XXXXXXXXXXXXXXXXXXXX");
    EXPECT_FALSE(m.widgets.unlockPanel->activeSelf());
    EXPECT_EQ(slot(m, 1).name(), "L-2");
    EXPECT_FALSE(part(slot(m, 1), 1).activeSelf());
    EXPECT_TRUE(m.map().recentlyUnlocked());
}

TEST_F(LevelMapTest, OneTokenShortOffersOnlyTheVideoAndPaysNothing) {
    MenuController& m = openWith("2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0);
    const int price = m.widgets.unlockPriceArray[1];
    prefs().setInt("Gold", price - 1);
    engine.step(kFrame);
    ASSERT_TRUE(press("Locked-2"));
    EXPECT_EQ(text(m.widgets.unlockGoldText),
              "YOU NEED " + std::to_string(price) + " TOKENS TO UNLOCK THIS LEVEL.");
    GameObject& pay = object("Pay-1");
    EXPECT_FALSE(pay.getComponent<UiButton>()->interactable());
    EXPECT_FALSE(press("Pay-1"));
    // Even called directly the payment re-reads the balance and refuses.
    select("Pay-1");
    // Pay takes the level from the name of the selected object, here a new object that merely
    // shares the button's name.
    m.Pay();
    EXPECT_EQ(prefs().getInt("Gold"), price - 1);
    EXPECT_EQ(prefs().getString("Levels"), "2LXXXXXXXXXXXXXXXXXXXX");
}

TEST_F(LevelMapTest, ABalanceSpentWhileTheDialogIsOpenIsReadAgainBeforePaying) {
    MenuController& m = openWith("2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 1000);
    ASSERT_TRUE(press("Locked-2"));
    prefs().setInt("Gold", 10);  // the overlay spent it meanwhile
    // The press goes through because the dialog opened with 1000 tokens, so the refusal has to
    // come from the payment itself.
    ASSERT_TRUE(press("Pay-1"));
    EXPECT_EQ(prefs().getInt("Gold"), 10);
    EXPECT_EQ(prefs().getString("Levels"), "2LXXXXXXXXXXXXXXXXXXXX");
    EXPECT_TRUE(m.widgets.unlockPanel->activeSelf());
    EXPECT_FALSE(object("Pay-1").getComponent<UiButton>()->interactable());
}

TEST_F(LevelMapTest, PayingForALevelThatIsNotWaitingChargesNothing) {
    MenuController& m = openWith("2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 1000);
    // In turn: a level already open, one still closed with X, an index past the last slot (21), no
    // number, and a suffix that is not a number.
    for (const char* name : {"Pay-0", "Pay-2", "Pay-22", "Pay-", "Pay-x"}) {
        select(name);
        m.Pay();
        EXPECT_EQ(prefs().getInt("Gold"), 1000) << name;
        EXPECT_EQ(prefs().getString("Levels"), "2LXXXXXXXXXXXXXXXXXXXX") << name;
    }
}

TEST_F(LevelMapTest, AWatchedVideoOpensTheLevelAndResetsTheLaunchCount) {
    // Starting at 3 makes the reset to 0 visible.
    prefs().setInt("AdControl", 3);
    MenuController& m = openWith("2LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 0);
    ASSERT_TRUE(press("Locked-2"));
    ASSERT_TRUE(press("Watch-1"));
    EXPECT_EQ(prefs().getString("Levels"), "20XXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(prefs().getInt("AdControl"), 0);
    EXPECT_EQ(prefs().getInt("Gold"), 0);
    EXPECT_FALSE(m.widgets.unlockPanel->activeSelf());
}

TEST_F(LevelMapTest, LaunchingALevelLoadsItsRaceSceneWithTheHandOff) {
    struct Case {
        int level;
        int scene;
    };
    // The cases sit on both sides of each change of scene: 10 is still scene 1 and 11 is scene 2,
    // while 15 and 22 use scene 3 although 14, 16 and 21 use scene 2.
    for (const Case c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{14, 2}, Case{15, 3},
                         Case{16, 2}, Case{21, 2}, Case{22, 3}}) {
        MenuController& m = openWith("0000000000000000000000", "0000000000000000000000", 0);
        (void)m;
        ASSERT_TRUE(press("L-" + std::to_string(c.level)));
        engine.step(kFrame);
        EXPECT_EQ(engine.sceneIndex(), c.scene) << c.level;
        LevelControl* handOff = LevelControl::find(engine.world());
        ASSERT_NE(handOff, nullptr);
        EXPECT_EQ(handOff->level, c.level);
        // Removes this hand-off so that the next round's find() cannot return it.
        engine.world().destroy(handOff->gameObject());
        engine.step(kFrame);
    }
}

// A level whose data cannot make a race is shown but cannot be pressed or launched.
TEST_F(LevelMapTest, ALevelThatCannotMakeARaceIsNotOffered) {
    MenuController& m = openWith("0000000000000000000000", "0000000000000000000000", 0);
    // Refused levels are numbered from one, so 3 means slot index 2, and L-4 beside it must stay
    // usable. UnlockLevels then applies the new set to the slots.
    m.widgets.refusedLevels = {3};
    m.UnlockLevels();
    EXPECT_FALSE(slot(m, 2).getComponent<UiButton>()->interactable());
    EXPECT_TRUE(slot(m, 3).getComponent<UiButton>()->interactable());
    const int before = engine.sceneIndex();
    EXPECT_FALSE(press("L-3"));
    // Nor does the handler launch it when called by name.
    select("L-3");
    m.LaunchLevel();
    engine.step(kFrame);
    EXPECT_EQ(engine.sceneIndex(), before);
    EXPECT_EQ(LevelControl::find(engine.world()), nullptr);
}

TEST_F(LevelMapTest, EndlessAndSurvivalLoadTheFirstRaceSceneAndCountNoLaunch) {
    for (const char* mode : {"Endless", "Survival"}) {
        prefs().setInt("AdControl", 2);
        open();
        ASSERT_TRUE(press(mode));
        engine.step(kFrame);
        EXPECT_EQ(engine.sceneIndex(), 1) << mode;
        // The first letter of the mode picks the expected number, 100 or 101, both outside the
        // map's 1 to 22.
        EXPECT_EQ(LevelControl::find(engine.world())->level, *mode == 'E' ? 100 : 101);
        EXPECT_EQ(prefs().getInt("AdControl"), 2);
    }
}

TEST_F(LevelMapTest, LaunchesCountUpToFourAndNotAfterAPayment) {
    struct Case {
        int start;
        bool pay;
        int after;
    };
    // From 3 a launch gives 4, at 4 the count stays, from 0 it gives 1, and after a payment 2
    // stays 2.
    for (const Case c :
         {Case{3, false, 4}, Case{4, false, 4}, Case{0, false, 1}, Case{2, true, 2}}) {
        prefs().setInt("AdControl", c.start);
        MenuController& m = openWith("0LXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0, 1000);
        if (c.pay) {
            ASSERT_TRUE(press("Locked-2"));
            ASSERT_TRUE(press("Pay-1"));
        }
        (void)m;
        // The launch is of L-1, not of the level just paid for, so a payment for another level
        // also holds the count.
        ASSERT_TRUE(press("L-1"));
        engine.step(kFrame);
        EXPECT_EQ(prefs().getInt("AdControl"), c.after) << c.start;
    }
}

// Locked and levelBtns run in parallel, one entry per level: a shown cover goes with a button that
// cannot be pressed.
TEST_F(LevelMapTest, ThePublisherFlagsGateTheirButtons) {
    MenuController& m = openWith("0XXXXXXXXXXXXXXXXXXXXX", "0000000000000000000000", 0);
    ASSERT_EQ(m.widgets.Locked.size(), 22u);
    EXPECT_FALSE(m.widgets.Locked[0]->activeSelf());
    EXPECT_TRUE(m.widgets.levelBtns[0]->interactable());
    EXPECT_TRUE(m.widgets.Locked[1]->activeSelf());
    EXPECT_FALSE(m.widgets.levelBtns[1]->interactable());
    // A flag opened by the overlay shows the next frame; the video path opens the next one.
    prefs().setInt("levels1", 1);
    engine.step(kFrame);
    EXPECT_FALSE(m.widgets.Locked[1]->activeSelf());
    // Rewarded videos are off in test mode: only the tip, no flag changes.
    m.UnLockLevel();
    EXPECT_EQ(prefs().getInt("levels2"), 0);
    Constant::instance()->isTest = false;  // no native layer: the video counts as watched
    m.UnLockLevel();
    EXPECT_EQ(prefs().getInt("levels2"), 1);
    // One video opens one level: levels1 was already set, so levels2 is next and levels3 stays 0.
    EXPECT_EQ(prefs().getInt("levels3"), 0);
    m.UnLocked();
    for (int i = 0; i < 22; ++i)
        EXPECT_FALSE(m.widgets.Locked[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_EQ(text(m.widgets.Unlocklevels[2]), "First2Level");
}

}  // namespace
}  // namespace velorun::test
