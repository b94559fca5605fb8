/*
 * Checks how a won race turns into awards, a cup, gold and new level states. The first tests call
 * the static rules with tables, the middle ones run settle on a profile in a bare engine and read
 * the stored values back, and the last drives a fixture race through the controller. The level
 * string has one character for each of 22 levels: a digit holds the best awards of an open level,
 * 'L' marks one that is reachable but locked, and 'X' one not reachable yet.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "race/RaceFixture.h"
#include "race/StageResults.h"

namespace velorun {
namespace {

using test::RaceFixture;
using Race = StageResults::Race;

constexpr float kMax = 100.0f;
constexpr float kHalf = 70.0f;
constexpr float kGoal = 45.0f;
constexpr int kButtons = 0;
constexpr int kTilt = 1;

// A win `raced` seconds into a 100 s stage with 70 s and 45 s award times.
Race wonAfter(float raced, int control = kButtons, int levelID = 0, int prize = 100) {
    // The first field is the time left, not the time taken: 40 s raced gives 60.
    return Race{kMax - raced, kMax, kHalf, kGoal, control, levelID, prize};
}

// Pads to 22 characters: "2L" becomes 2, L and twenty X's. The head may not be longer than 22,
// because the subtraction is unsigned.
std::string states(const std::string& head) {
    return head + std::string(22 - head.size(), 'X');
}

TEST(StageResults, AwardsComeFromTheTimeTaken) {
    struct Case {
        float raced;
        int awards;
    };
    // An award time must be beaten, not just met: exactly 45 s gives two awards and exactly 70 s
    // gives one. A slow win still earns one, as 99 s shows.
    const Case cases[] = {{44.9f, 3}, {45.0f, 2}, {45.1f, 2}, {69.9f, 2},
                          {70.0f, 1}, {70.1f, 1}, {99.0f, 1}, {10.0f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageResults::awardsFor(wonAfter(c.raced)), c.awards) << c.raced << " s";
    }
}

TEST(StageResults, TheCupNeedsThreeAwardsAndTiltSteering) {
    struct Case {
        int awards;
        int control;
        bool cup;
    };
    // The last row shows that the cup depends on the tilt value itself, not on any control other
    // than buttons.
    const Case cases[] = {{3, kTilt, true},
                          {3, kButtons, false},
                          {2, kTilt, false},
                          {1, kTilt, false},
                          {3, 2, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageResults::earnsCup(c.awards, c.control), c.cup)
            << c.awards << " awards, control " << c.control;
    }
}

TEST(StageResults, LevelStatesRaiseThePlayedLevelAndMakeTheNextReachable) {
    struct Case {
        std::string before;
        int levelID;
        int awards;
        std::string after;
    };
    // A digit only goes up, and the next level changes only from 'X' to 'L'. In the fourth row
    // index 4 rises from 0 to 1 and index 5 becomes 'L'; in the fifth the next level is already
    // open, so its 0 stays.
    const Case cases[] = {
        {states("0"), 0, 2, "2L" + std::string(20, 'X')},
        {states("30"), 0, 1, states("30")},
        {states("2L"), 0, 3, states("3L")},
        {states("33330"), 4, 1, states("33331L")},
        {states("333300"), 4, 2, states("333320")},
        {std::string(21, '3') + "1", 21, 3, std::string(21, '3') + "3"},  // no next level
        {states("X"), 0, 3, states("XL")},                                // not a digit: kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageResults::nextLevels(c.before, c.levelID, c.awards), c.after) << c.before;
    }
}

// The profile side, through settle.
struct Profile {
    // Gold starts above zero by default, so an untouched balance differs from an empty one.
    Profile(const std::string& levels, int gold = 50) {
        prefs().setString("Levels", levels);
        prefs().setString("Cups", std::string(22, '0'));
        prefs().setInt("Gold", gold);
    }
    Prefs& prefs() { return engine.prefs(); }
    Engine engine;
};

TEST(StageResults, AFirstThreeAwardTiltWinPaysCupBonusAndEveryAward) {
    Profile p(states("0"));
    StageResults r;
    ASSERT_TRUE(r.settle(p.prefs(), wonAfter(40.0f, kTilt)));
    // 40 s beats the 45 s goal, hence three awards, and tilt adds the cup. The cup pays one prize
    // plus 20 and the improved level three more prizes, taking 50 to 470.
    EXPECT_EQ(r.awards(), 3);
    EXPECT_TRUE(r.cup());
    EXPECT_EQ(r.prizePaid(), 420);  // 100 + 20 + 3 x 100
    EXPECT_EQ(r.gold(), 470);
    EXPECT_EQ(p.prefs().getInt("Gold"), 470);
    EXPECT_EQ(p.prefs().getString("Levels"), states("3L"));
    EXPECT_EQ(p.prefs().getString("Cups"), "1" + std::string(21, '0'));
    EXPECT_FALSE(r.settle(p.prefs(), wonAfter(40.0f, kTilt)));  // once per race
    EXPECT_EQ(p.prefs().getInt("Gold"), 470);
}

TEST(StageResults, WinsThatDoNotImproveTheLevelPayOnePrize) {
    struct Case {
        std::string levels;
        float raced;
        int control;
        int paid;
        std::string after;
    };
    // A better digit pays one prize per award; otherwise the win pays a single prize. Row one is
    // 120 for the cup plus 100 for the win, while row four has tilt but only one award, so no cup.
    const Case cases[] = {
        {states("3L"), 40.0f, kTilt, 220, states("3L")},     // cup bonus + one prize
        {states("0"), 60.0f, kButtons, 200, states("2L")},   // first 2-award win
        {states("2L"), 80.0f, kButtons, 100, states("2L")},  // a worse win keeps the state
        {states("1L"), 80.0f, kTilt, 100, states("1L")},     // same awards: one prize
    };
    for (const Case& c : cases) {
        Profile p(c.levels, 0);
        StageResults r;
        r.settle(p.prefs(), wonAfter(c.raced, c.control));
        EXPECT_EQ(r.prizePaid(), c.paid) << c.levels << " " << c.raced;
        EXPECT_EQ(p.prefs().getInt("Gold"), c.paid);
        EXPECT_EQ(p.prefs().getString("Levels"), c.after);
    }
}

TEST(StageResults, ALevelThatIsNotOpenPaysNothingButStillOpensTheNext) {
    Profile p(states("L"));
    StageResults r;
    // Three awards with tilt would normally pay, but the played level is 'L' and keeps that state,
    // while the level after it goes from 'X' to 'L'.
    r.settle(p.prefs(), wonAfter(40.0f, kTilt));
    EXPECT_FALSE(r.paid());
    EXPECT_EQ(p.prefs().getInt("Gold"), 50);
    EXPECT_EQ(p.prefs().getString("Levels"), states("LL"));
}

TEST(StageResults, AMissingOrShortProfileIsLeftAloneAndPaysNothing) {
    Profile p("");
    StageResults r;
    // Index 5 lies outside the empty string. settle still returns true, so its result does not
    // tell whether gold was paid; paid() does.
    EXPECT_TRUE(r.settle(p.prefs(), wonAfter(40.0f, kTilt, 5)));
    EXPECT_FALSE(r.paid());
    EXPECT_EQ(p.prefs().getString("Levels"), "");
    EXPECT_EQ(p.prefs().getInt("Gold"), 50);
}

// The race controller scores through the end panel exactly once.
TEST(StageResults, TheRaceControllerPaysOnceEvenWhenTheFinishIsEnteredTwice) {
    RaceFixture f;
    f.engine.prefs().setString("Levels", states("0"));
    f.engine.prefs().setString("Cups", std::string(22, '0'));
    f.engine.prefs().setInt("Gold", 10);
    f.engine.prefs().setInt("Control", kTilt);
    f.build(1,
            "<G><MaxTime>60</MaxTime><HalfTime>50</HalfTime><GoalTime>40</GoalTime>"
            "<MaxEnemySpeed>9</MaxEnemySpeed></G>"
            "<G><StartPlayer>10</StartPlayer><EndPlayer>50</EndPlayer></G>");
    f.buildHud();
    GameController& c = *f.controller;
    c.session().levelPrizes = std::vector<int>(22, 30);
    // buildHud does not create the prize text or the money image, so they are added here. The
    // image starts off so that the later check shows it was switched on.
    GameObject& prize = f.engine.world().createObject("Prize");
    c.hud.prizeText = &prize.addComponent<UiText>();
    c.hud.moneyImage = &f.engine.world().createObject("Money");
    c.hud.moneyImage->setActive(false);
    f.engine.step(0.05f);
    c.Go();
    for (int i = 0; i < 100; ++i) f.engine.step(0.05f);  // 5 s raced: three awards
    auto& finish = *f.one("Finish(Clone)")->getComponent<FinishLine>();
    // Two crossings a frame apart and a direct status check all lead to the scoring; a second
    // payment would push the gold past 10 + 140 = 150.
    finish.cross(f.rider->gameObject());
    f.engine.step(0.05f);
    finish.cross(f.rider->gameObject());
    c.CheckWinStatus();
    f.engine.step(0.05f);
    EXPECT_EQ(c.raceStatus(), GameController::status::Win);
    EXPECT_EQ(c.stageResults().awards(), 3);
    EXPECT_EQ(c.hud.prizeText->text(), "+140");  // 30 + 20 + 3 x 30
    EXPECT_EQ(f.engine.prefs().getInt("Gold"), 150);
    EXPECT_EQ(c.session().gold, 150);
    EXPECT_TRUE(c.hud.moneyImage->activeSelf());
    EXPECT_EQ(f.engine.prefs().getString("Levels"), states("3L"));
    EXPECT_EQ(f.engine.prefs().getString("Cups"), "1" + std::string(21, '0'));
    // Three awards and the cup together light all four marks, from the fixture's grey to white.
    for (int k = 0; k < 4; ++k) {
        auto* mark = c.hud.endStars->transform()
                         .child(static_cast<std::size_t>(k))
                         .gameObject()
                         .getComponent<UiImage>();
        EXPECT_EQ(mark->color(), glm::vec4(1.0f)) << "mark " << k;
    }
}

}  // namespace
}  // namespace velorun
