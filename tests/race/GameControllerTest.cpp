/*
 * Runs whole races against the race controller and checks its status, its panels and its texts. A
 * race goes from Start through CountDown to Race, and ends in Win or Lose, which nothing may
 * change afterwards. The fixture stores the profile, builds the scene from a small XML entry and
 * steps one frame so that set-up is done before a test acts. Tests then move the clock by stepping
 * frames, or skip the countdown with Go(). Several results appear a frame or a second later, so
 * the steps before a check matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "race/RaceFixture.h"

namespace velorun {
namespace {

using test::RaceFixture;
using Status = GameController::status;

// Steps of 0.05 s keep long races quick to simulate. Tests that need exact clock values pass their
// own frame length.
constexpr float kFrame = 0.05f;

// Builds the two elements that describe a level: the rules first, then the course and the number
// of rivals. An empty type leaves the Type element out altogether, which gives a plain stage. The
// extra text goes inside the first element, so it must be well-formed XML itself.
std::string entry(const std::string& type, const std::string& extra = "") {
    std::string race = "<G>";
    if (!type.empty()) race += "<Type>" + type + "</Type>";
    race +=
        "<MaxTime>60</MaxTime><HalfTime>50</HalfTime><GoalTime>40</GoalTime>"
        "<MaxEnemySpeed>9.5</MaxEnemySpeed>" +
        extra + "</G>";
    return race +
           "<G><StartPlayer>10</StartPlayer><EndPlayer>50</EndPlayer>"
           "<Cyclists>2</Cyclists></G>";
}

// A race scene with its panels, started (the controller's set-up has run).
struct Race {
    // The order matters: preferences and services come first because the controller reads the
    // profile during set-up, and the display must exist before the first step runs that set-up.
    // After it the race waits in Start.
    explicit Race(int level = 5, const std::string& type = "", const std::string& extra = "",
                  int lang = 0) {
        f.engine.prefs().setInt("Lang", lang);
        f.engine.prefs().setInt("Sound", 1);
        // One character per level, starting with level 1: level 3 reads '2' and level 5 reads 'L'.
        f.engine.prefs().setString("Levels", "0123LX0000000000000000");
        f.engine.prefs().setString("Cups", "0001000000000000000000");
        host = &f.addServices();
        f.build(level, entry(type, extra));
        f.buildHud();
        f.engine.step(kFrame);
    }
    GameController& c() { return *f.controller; }
    void run(float seconds, float frame = kFrame) {
        // Adding a half rounds to the nearest whole number. Without it a quotient such as 17.99
        // for 0.9 s would be cut to 17 and lose a frame.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) f.engine.step(frame);
    }
    bool shown(GameObject* o) const { return o && o->activeSelf(); }
    // White marks an award as earned. Children 0 to 2 are the awards and child 3 is the cup.
    bool white(GameObject* stars, int k) const {
        return stars->transform()
                   .child(static_cast<std::size_t>(k))
                   .gameObject()
                   .getComponent<UiImage>()
                   ->color() == glm::vec4(1.0f);
    }
    // The countdown takes 3.4 s, so 3.5 s leaves the race running with a small margin.
    void startRace() {
        c().StartCountDown();
        run(3.5f);
    }
    GameObject& player() { return f.rider->gameObject(); }

    RaceFixture f;
    DesktopHost* host = nullptr;
};

TEST(RaceController, TheCountdownRunsItsFourStepsAndStartsTheRaceAfterThreePointFourSeconds) {
    Race r;
    EXPECT_EQ(r.c().raceStatus(), Status::Start);
    r.c().StartCountDown();
    EXPECT_EQ(r.c().raceStatus(), Status::CountDown);
    // The countdown is also reported to the publisher's host, as state 10.
    EXPECT_EQ(r.host->statesSent(), std::vector<int>{10});
    EXPECT_FALSE(r.shown(r.c().hud.prePanel));
    EXPECT_TRUE(r.shown(r.c().hud.gamePanel));
    EXPECT_TRUE(r.shown(r.c().hud.countDownPanel));
    GameObject* steps = r.c().hud.countDownPanel;
    const auto step = [&](int k) {
        return r.shown(&steps->transform().child(static_cast<std::size_t>(k)).gameObject());
    };
    // 3.9 s on the clock; the steps end at 3, 2, 1.25 and 0.5 s left.
    struct Check {
        float at;
        int shownStep;
    };
    // With 3.9 s at the start, the steps end 0.9, 1.9, 2.65 and 3.4 s into the countdown. The four
    // checks at 0.5, 1.5, 2.5 and 3.2 s each fall inside a different step.
    float elapsed = 0.0f;
    for (const Check c : {Check{0.5f, 0}, Check{1.5f, 1}, Check{2.5f, 2}, Check{3.2f, 3}}) {
        // The table holds absolute times, so just the difference from the last check is run.
        r.run(c.at - elapsed);
        elapsed = c.at;
        // Exactly one step may be visible at a time, so the other three are checked as well.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(step(k), k == c.shownStep) << c.at << " step " << k;
        EXPECT_EQ(r.c().raceStatus(), Status::CountDown) << c.at;
    }
    // The shown step shrinks towards a fifth of its size.
    EXPECT_LT(steps->transform().child(3).localScale().x, 1.0f);
    r.run(0.15f);  // 3.35 s
    EXPECT_EQ(r.c().raceStatus(), Status::CountDown);
    r.run(0.1f);  // 3.45 s
    EXPECT_EQ(r.c().raceStatus(), Status::Race);
    EXPECT_FALSE(r.shown(r.c().hud.countDownPanel));
}

TEST(RaceController, PausingDuringTheCountdownStretchesIt) {
    Race r;
    r.c().StartCountDown();
    r.c().Pause();
    // Ten real seconds would end the countdown three times over. At the paused time scale they
    // hardly move it.
    r.run(10.0f);
    EXPECT_EQ(r.c().raceStatus(), Status::CountDown);
    r.c().Resume();
    // Nearly the whole countdown is still left, so it takes as long as one that was never paused.
    r.run(3.5f);
    EXPECT_EQ(r.c().raceStatus(), Status::Race);
}

TEST(RaceController, PauseSlowsTimeAlmostToAStopAndResumeRestoresIt) {
    Race r;
    r.c().Pause();
    // The scale is small rather than zero, so the controller keeps updating during a pause.
    EXPECT_FLOAT_EQ(r.f.engine.time().timeScale(), GameController::kPausedTimeScale);
    EXPECT_FLOAT_EQ(r.f.engine.audio().masterVolume(), 0.0f);
    EXPECT_TRUE(r.shown(r.c().hud.pausePanel));
    EXPECT_FALSE(r.shown(r.c().hud.gameMainPanel));
    r.c().Resume();
    EXPECT_FLOAT_EQ(r.f.engine.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(r.f.engine.audio().masterVolume(), 1.0f);
    EXPECT_FALSE(r.shown(r.c().hud.pausePanel));
    EXPECT_TRUE(r.shown(r.c().hud.gameMainPanel));
}

TEST(RaceController, ResumeKeepsTheSoundOffWhenThePlayerSwitchedItOff) {
    Race r;
    r.f.engine.prefs().setInt("Sound", 0);
    // The setting is changed both in the profile and in the running session, so the result does
    // not depend on which of them Resume looks at.
    r.c().session().sound = 0;
    r.c().Pause();
    r.c().Resume();
    EXPECT_FLOAT_EQ(r.f.engine.audio().masterVolume(), 0.0f);
}

TEST(RaceController, TheClockTurnsRedAtTenSecondsAndLosesTheRaceWhenItRunsOut) {
    Race r;
    // A quarter second is exact in binary, so the sums reach 10 and 0 with no rounding error and
    // the limits can be tested to the frame.
    const float frame = 0.25f;
    r.c().Go();
    r.run(49.75f, frame);
    // 60 minus 49.75 leaves 10.25 s, shown as 10.2. That is still above the red limit.
    EXPECT_EQ(r.c().hud.timeText->text(), "10.2");
    EXPECT_NE(r.c().hud.timeText->color(), glm::vec4(1, 0, 0, 1));
    // Exactly 10 s are left now, and the limit itself already counts as red.
    r.run(0.25f, frame);
    EXPECT_EQ(r.c().hud.timeText->color(), glm::vec4(1, 0, 0, 1));
    r.run(10.0f, frame);
    // The full 60 s are used up, and a clock at exactly zero does not lose yet.
    EXPECT_EQ(r.c().raceStatus(), Status::Race);
    r.run(0.25f, frame);
    // One more frame takes the clock past the limit. The text stays at 0.0 and never shows a
    // negative time.
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
    EXPECT_EQ(r.c().hud.timeText->text(), "0.0");
    EXPECT_EQ(r.c().hud.timeText->color(), glm::vec4(1, 0, 0, 1));
}

TEST(RaceController, TheSurvivalClockCountsUpAndNeverEndsTheRace) {
    Race r(101, "Survival");
    EXPECT_EQ(r.c().hud.timeText->text(), "0.0");
    r.c().Go();
    // Well beyond the 60 s MaxTime of the entry, which must not end a survival race.
    r.run(100.0f, 0.25f);
    EXPECT_EQ(r.c().raceStatus(), Status::Race);
    EXPECT_EQ(r.c().hud.timeText->text(), "100.0");
}

TEST(RaceController, ThePlayerThroughTheFinishFirstWins) {
    Race r;
    r.startRace();
    // The finish is a clone placed while the level is built, so it is looked up by its clone name.
    auto& finish = *r.f.one("Finish(Clone)")->getComponent<FinishLine>();
    EXPECT_EQ(finish.gameControl, &r.c());
    EXPECT_TRUE(finish.cross(r.player()));
    EXPECT_EQ(r.c().raceStatus(), Status::Win);
    EXPECT_TRUE(r.shown(r.c().hud.overPanel));
    // The result texts are filled in by the next update, not by the crossing itself.
    r.f.engine.step(kFrame);
    EXPECT_EQ(r.c().hud.posText->text(), "WINNER");
    EXPECT_EQ(r.c().hud.winLoseText->text(), "YOU HAVE WON!!");
    EXPECT_FALSE(r.shown(r.c().hud.Replay));
    EXPECT_TRUE(r.shown(r.c().hud.Replay2));
    EXPECT_TRUE(r.c().finished());
    // Places are final once the race is over, so the repeating calculation must have been
    // cancelled.
    EXPECT_FALSE(r.c().isInvoking("CalculatePositions"));
}

TEST(RaceController, ARivalThroughTheFinishFirstLosesTheRaceForGood) {
    Race r;
    r.startRace();
    auto& finish = *r.f.one("Finish(Clone)")->getComponent<FinishLine>();
    GameObject& rival = *r.f.one("Corredor-1");
    EXPECT_TRUE(finish.cross(rival));
    // The rival keeps its own win mark, apart from the race status, which tells the player's
    // result.
    EXPECT_TRUE(rival.getComponent<MoveWaypoints>()->win);
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
    // The crossing is still recognised and returns true, but the status no longer changes.
    EXPECT_TRUE(finish.cross(r.player()));
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
    EXPECT_FALSE(r.shown(r.c().hud.overPanel));  // it comes a second later, as for any loss
    r.run(1.1f);
    EXPECT_TRUE(r.shown(r.c().hud.overPanel));
    EXPECT_EQ(r.c().hud.posText->text(), "LOSER");
}

TEST(RaceController, OtherObjectsPassTheFinishUnnoticed) {
    Race r;
    r.startRace();
    auto& finish = *r.f.one("Finish(Clone)")->getComponent<FinishLine>();
    GameObject& car = r.f.engine.world().createObject("Car");
    // The finish looks at what kind of object crosses it, so traffic must neither win nor lose the
    // race.
    car.setTag("Car");
    EXPECT_FALSE(finish.cross(car));
    EXPECT_EQ(r.c().raceStatus(), Status::Race);
}

// A race lost on the clock cannot be won by the finish in the same frame, nor the other way.
TEST(RaceController, WinAndLoseAreFinal) {
    Race r;
    r.c().Go();
    // 59.9 plus one frame of 0.25 gives 60.15 s, past the limit of 60, without running a whole
    // race.
    r.c().session().raceTime = 59.9f;
    r.f.engine.step(0.25f);
    ASSERT_EQ(r.c().raceStatus(), Status::Lose);
    auto& finish = *r.f.one("Finish(Clone)")->getComponent<FinishLine>();
    finish.cross(r.player());
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
    // The refusal is also visible to the caller, through the return value.
    EXPECT_FALSE(r.c().setRaceStatus(Status::Win));
    // Go() must not restart a race that has ended.
    r.c().Go();
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
    // Long enough for the delayed over panel, so that late steps cannot change the outcome either.
    r.run(2.0f);
    EXPECT_EQ(r.c().hud.winLoseText->text(), "YOU HAVE LOST!!");

    Race w;
    w.startRace();
    w.f.one("Finish(Clone)")->getComponent<FinishLine>()->cross(w.player());
    // Running out of energy normally loses the race, but after a win it must have no effect.
    w.f.rider->water = 0.0f;
    w.run(1.0f);
    EXPECT_EQ(w.c().raceStatus(), Status::Win);
    EXPECT_EQ(w.c().hud.winLoseText->text(), "YOU HAVE WON!!");
}

TEST(RaceController, EnergyRunningOutLosesEvenAPlainStage) {
    Race r;
    r.c().Go();
    r.f.rider->water = 50.0f;
    r.f.engine.step(kFrame);
    // The bar shows energy as a share of 100, so 50 fills half of it.
    EXPECT_FLOAT_EQ(r.c().hud.energyFill->fillAmount(), 0.5f);
    r.f.rider->water = 0.0f;
    r.f.engine.step(kFrame);
    // This stage has no energy type, yet an empty supply still ends it.
    EXPECT_EQ(r.c().raceStatus(), Status::Lose);
}

TEST(RaceController, TheLossIsToldInThePlayersLanguage) {
    struct Case {
        int lang;
        const char* line;
        const char* advice;
        const char* place;
        bool replay;
    };
    // The rows cover different ways of showing the place: a word in languages 0 and 8, and the
    // plain number in language 3, where Replay also stays hidden.
    for (const Case c :
         {Case{0, "YOU HAVE LOST!!", "TRY TO IMPROVE YOUR BIKE OR BUY A NEW ONE", "LOSER", true},
          Case{3, "VOUS AVEZ PERDU!!", "ESSAYEZ D'AMÉLIORER VOTRE VÉLO OU ACHETEZ UN NEUF", "3",
               false},
          Case{8, "你输了！！", "试着改进你的自行车或买一辆新的", "失败", true}}) {
        Race r(5, "", "", c.lang);
        r.c().Go();
        r.c().setRaceStatus(Status::Lose);
        r.f.engine.step(kFrame);
        EXPECT_EQ(r.c().hud.winLoseText->text(), c.line);
        EXPECT_EQ(r.c().hud.buyText->text(), c.advice);
        EXPECT_EQ(r.c().hud.posText->text(), c.place);
        EXPECT_EQ(r.shown(r.c().hud.Replay), c.replay) << c.lang;
        // With the frame above, 0.95 s have passed since the loss, just short of the one-second
        // delay. The next 0.2 s cross it.
        r.run(0.9f);
        EXPECT_FALSE(r.shown(r.c().hud.overPanel));
        r.run(0.2f);
        EXPECT_TRUE(r.shown(r.c().hud.overPanel));
    }
}

TEST(RaceController, EndlessAndSurvivalEndOnTheirOwnPanels) {
    // Level number and type go together here; the number then selects which panel is expected.
    for (const auto& [level, type] : {std::pair{100, "Endless"}, std::pair{101, "Survival"}}) {
        Race r(level, type);
        GameObject* panel = level == 100 ? r.c().hud.endlessOverPanel : r.c().hud.survivalOverPanel;
        r.c().Go();
        r.c().setRaceStatus(Status::Lose);
        r.f.engine.step(kFrame);
        // The race display goes at once, while the over panel waits for its second.
        EXPECT_FALSE(r.shown(r.c().hud.gamePanel)) << type;
        r.run(1.1f);
        EXPECT_TRUE(r.shown(panel)) << type;
        EXPECT_FALSE(r.shown(r.c().hud.overPanel)) << type;
    }
}

TEST(RaceController, ThePreRacePanelShowsThePreviousAwardsAndCup) {
    // Profile "Levels" is 0123LX...: level n has the state at n - 1; level 4 has a cup.
    struct Case {
        int level;
        int marks;
        bool cup;
    };
    // Levels 1, 3 and 4 read '0', '2' and '3', giving 0, 2 and 3 marks. Levels 5 and 6 read 'L'
    // and 'X', which are not digits and count as 0.
    for (const Case c : {Case{1, 0, false}, Case{3, 2, false}, Case{4, 3, true}, Case{5, 0, false},
                         Case{6, 0, false}}) {
        Race r(c.level);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(r.white(r.c().hud.prevStars, k), k < c.marks) << c.level;
        // The second child group ends with the cup, which comes from the separate "Cups" string:
        // its fourth character is 1, so level 4 has one.
        EXPECT_EQ(r.white(r.c().hud.prevStars, 3), c.cup) << c.level;
    }
    EXPECT_EQ(GameController::awardsOf('X'), 0);
    EXPECT_EQ(GameController::awardsOf('L'), 0);
    EXPECT_EQ(GameController::awardsOf('2'), 2);
    // Digits above 3 are limited to 3, as there are no more marks to light.
    EXPECT_EQ(GameController::awardsOf('9'), 3);
}

TEST(RaceController, TitlesFollowTheLanguageAndTheOverlayLanguage) {
    struct Case {
        int level;
        int lang;
        const char* overlay;
        const char* title;
        const char* pause;
        bool instruction;
    };
    // Level 5 is titled 4 because level 1 is the prologue and numbering starts after it. Language
    // 8 takes its words from the overlay language, and an overlay with no entry, such as "fr",
    // leaves the texts set in the scene.
    const Case cases[] = {
        {5, 0, "", "STAGE 4", "PAUSE", false},
        {5, 2, "", "4 ETAPA", "scene pause", true},
        {5, 6, "", "ETAPPE 4", "scene pause", true},
        {1, 1, "", "PRÓLOGO", "scene pause", true},
        {5, 8, "zh", "开始 4", "暂停", true},
        {5, 8, "en", "State 4", "Pause", true},
        {1, 8, "zh", "序章", "暂停", true},
        {5, 8, "fr", "scene title", "scene pause", true},
    };
    for (const Case& c : cases) {
        // Built without the Race helper, because the overlay language has to be stored before the
        // level is built.
        RaceFixture f;
        f.engine.prefs().setInt("Lang", c.lang);
        // A different key from "Lang" above: case matters, and the two settings are independent.
        f.engine.prefs().setString("lang", c.overlay);
        f.build(c.level, entry(""));
        f.buildHud();
        f.engine.step(kFrame);
        GameController& g = *f.controller;
        EXPECT_EQ(g.hud.levelText->text(), c.title) << c.level << "/" << c.lang << c.overlay;
        EXPECT_EQ(g.hud.texts[0]->text(), c.pause) << c.lang << c.overlay;
        EXPECT_EQ(g.hud.text->gameObject().activeSelf(), c.instruction) << c.lang << c.overlay;
    }
}

TEST(RaceController, OpenEndedModesShowTheirTitleAndHideThePlacing) {
    Race endless(100, "Endless");
    EXPECT_EQ(endless.c().hud.altText->text(), "ENDLESS MODE");
    EXPECT_EQ(endless.c().hud.levelText->text(), "");
    // The text's parent is checked, because the whole clock zone is hidden and not just the number
    // in it.
    EXPECT_FALSE(
        endless.c().hud.timeText->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(
        endless.c().hud.metersText->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(endless.shown(endless.c().hud.prevStars));
    // With no finish to race for, a place would mean nothing.
    EXPECT_FALSE(endless.shown(endless.c().hud.posZone));

    Race survival(101, "Survival", "", 8);
    EXPECT_EQ(survival.c().hud.altText->text(), "生存模式");
    EXPECT_TRUE(survival.shown(survival.f.energyPanel));
    // The energy panel is of use only if the rider's energy really falls, so both are checked.
    EXPECT_TRUE(survival.f.rider->energyFall);
    EXPECT_TRUE(
        survival.f.rider->moneytext->gameObject().transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(survival.shown(survival.c().hud.distanceBar));
}

TEST(RaceController, StageSettingsShapeTheDisplay) {
    Race peloton(5, "Peloton");
    EXPECT_TRUE(peloton.c().hud.carText->gameObject().activeSelf());
    EXPECT_FALSE(peloton.shown(peloton.c().hud.posZone));
    EXPECT_FALSE(peloton.shown(peloton.c().hud.distanceBar));

    Race energy(5, "Energy");
    EXPECT_TRUE(energy.shown(energy.f.energyPanel));
    EXPECT_TRUE(energy.f.rider->energyFall);

    // Three settings are combined in one entry. AutoAccel is an empty element, so its presence
    // alone switches it on.
    Race assisted(5, "", "<AutoAccel/><Mountain>2</Mountain><PursuitMode>1</PursuitMode>");
    EXPECT_TRUE(assisted.f.rider->autoAccel);
    // The rider accelerates by itself, so that control is hidden, while the brake must remain.
    EXPECT_FALSE(assisted.shown(assisted.c().hud.accelZone));
    EXPECT_TRUE(assisted.shown(assisted.c().hud.brakeButton));
    EXPECT_FLOAT_EQ(assisted.f.rider->speed, 8.0f);
    EXPECT_TRUE(assisted.c().session().showDistance);
    EXPECT_TRUE(assisted.c().hud.distanceText->gameObject().activeSelf());

    Race plain(5);
    // Before the start the limit is shown as a whole number; decimals appear once the clock runs.
    EXPECT_EQ(plain.c().hud.timeText->text(), "60");
    // The session counts levels from 0, so level 5 has ID 4.
    EXPECT_EQ(plain.c().session().levelID, 4);
    EXPECT_FLOAT_EQ(plain.c().session().topSpeed, 9.5f);
    EXPECT_FLOAT_EQ(plain.c().session().enemyMaxSpeed, 9.5f);
    EXPECT_EQ(plain.c().standings().rivals.size(), 2u);  // the templates are not counted
    // The slider spans the course from StartPlayer to EndPlayer, so its value can be the rider's
    // waypoint itself.
    EXPECT_FLOAT_EQ(plain.c().hud.distanceSlider->minValue(), 10.0f);
    EXPECT_FLOAT_EQ(plain.c().hud.distanceSlider->maxValue(), 50.0f);
    EXPECT_TRUE(plain.c().isInvoking("CalculatePositions"));
}

TEST(RaceController, TheHeadUpDisplayFollowsTheRider) {
    Race r(5, "", "");
    r.c().Go();
    r.f.rider->meters = 122.6f;
    r.f.rider->current = 20;
    r.f.engine.step(kFrame);
    // Metres are rounded to the nearest whole number, so 122.6 becomes 123.
    EXPECT_EQ(r.c().hud.metersText->text(), "123 m.");
    EXPECT_FLOAT_EQ(r.c().hud.distanceSlider->value(), 20.0f);
    // No cars counted yet gives a single space instead of a zero.
    EXPECT_EQ(r.c().hud.carText->text(), " ");
    r.c().session().cars = 3;
    r.f.engine.step(kFrame);
    EXPECT_EQ(r.c().hud.carText->text(), "3");
    EXPECT_TRUE(r.c().hud.nextLevelButton->getComponent<UiButton>()->interactable());
}

// The finish as the physics sees it: a trigger that the rider's body enters.
TEST(RaceController, TheFinishTriggerFiresOnceForThePlayer) {
    Race r;
    r.startRace();
    GameObject& finish = *r.f.one("Finish(Clone)");
    // The box is added by the test and must be a trigger, so the rider passes through it and is
    // not stopped by it.
    finish.addComponent<BoxCollider>(glm::vec3(10.0f, 4.0f, 1.0f)).setTrigger(true);
    GameObject& player = r.player();
    // Five units before the line, well clear of the box, so the contact begins during the loop.
    player.transform().setPosition(finish.transform().position() - glm::vec3(0, 0, 5));
    player.addComponent<BoxCollider>(glm::vec3(0.5f, 1.5f, 1.5f));
    // Kinematic, so gravity and contacts leave the body alone and the loop alone decides how far
    // it is pushed.
    player.addComponent<Rigidbody>().setKinematic(true);
    // Twenty steps of half a unit cover ten units, twice the gap. The loop ends early once the
    // status changes, and a trigger that never fires fails the check below instead of hanging.
    for (int i = 0; i < 20 && r.c().raceStatus() == Status::Race; ++i) {
        player.transform().translate({0, 0, 0.5f}, Space::World);
        r.f.engine.step(0.02f);
    }
    EXPECT_EQ(r.c().raceStatus(), Status::Win);
    // The finish switches its own collider off after the player, so it cannot fire a second time.
    EXPECT_FALSE(finish.getComponent<BoxCollider>()->enabled());
}

TEST(RaceController, TheReportTellsHowTheRaceStands) {
    Race r(5);
    r.c().Go();
    r.run(1.0f);
    RunReport report;
    r.c().reportTo(report);
    const std::string json = report.toJson();
    // The report gives the level number as built, 5, not the zero-based ID of the session.
    EXPECT_NE(json.find("\"level\":5"), std::string::npos) << json;
    EXPECT_NE(json.find("\"raceStatus\":\"Race\""), std::string::npos) << json;
    // Place, time and metres depend on how the riders moved, so their presence is checked and not
    // their values.
    EXPECT_NE(json.find("\"place\":"), std::string::npos) << json;
    EXPECT_NE(json.find("\"timeLeft\":"), std::string::npos) << json;
    EXPECT_NE(json.find("\"meters\":"), std::string::npos) << json;
}

}  // namespace
}  // namespace velorun
