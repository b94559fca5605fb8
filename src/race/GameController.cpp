/*
 * Drives one race from the start panel to the result panel. start loads the saved settings into
 * the session, gathers the rivals and prepares the HUD. After that update refreshes the readouts
 * each frame and acts on the session's status: a countdown, then the running clock, then the end
 * of the race, which is handled once. Button presses arrive as operation names, and menu, level
 * and unlock actions are passed on to helper classes. The session is the state shared by all of
 * these, while field_, results_ and finished_ stay with the controller.
 */
#include "race/GameController.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RunReport.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "population/MoveWaypoints.h"
#include "publisher/RewardController.h"
#include "race/LevelGenerator.h"
#include "race/LevelProgression.h"
#include "race/OpenEndedResults.h"
#include "race/RaceResultPanels.h"
#include "race/RaceStartPanels.h"
#include "race/RaceWidgets.h"
#include "race/Standings.h"
#include "race/UnlockOffer.h"
#include "rider/CyclistController.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceTap.h"
#include "sharing/SaveTextureToDesktop.h"

namespace velorun {

namespace {

using W = RaceWidgets;

constexpr glm::vec4 kClockRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kCountdownShrink{0.2f, 0.2f, 0.2f};
constexpr float kCountdownShrinkRate = 3.0f;
// Countdown steps: child k shows while the countdown is above kStepEnds[k].
constexpr float kStepEnds[] = {3.0f, 2.0f, 1.25f, 0.5f};
constexpr int kCountdownSteps = 4;
constexpr int kFirstRaceScene = 1;
constexpr int kThirdRaceScene = 3;

constexpr std::string_view kWinner = "WINNER";

}  // namespace

// Reads one character of a saved level state as a number of awards: '2' gives 2 unless kAwardMarks
// is lower, and a character that is not a digit gives 0.
int GameController::awardsOf(char state) {
    if (state < '0' || state > '9') return 0;
    return std::min(state - '0', kAwardMarks);
}

void GameController::awake() {
    // Stored in awake because start already chooses HUD parts by scene.
    session().currentScene = engine().sceneIndex();
}

bool GameController::runOperation(std::string_view op) {
    // Buttons are not the sole users of these names: the delayed and repeating calls in this class
    // use them as well, so a name changed here must change there too.
    return dispatch<GameController>(
        op, {{"Pause", &GameController::Pause},
             {"Resume", &GameController::Resume},
             {"StartCountDown", &GameController::StartCountDown},
             {"Go", &GameController::Go},
             {"DelayOverPanel", &GameController::DelayOverPanel},
             {"DelayEndlessOverPanel", &GameController::DelayEndlessOverPanel},
             {"DelaySurvivalOverPanel", &GameController::DelaySurvivalOverPanel},
             {"Shot", &GameController::Shot},
             {"MainMenu", &GameController::MainMenu},
             {"Reload", &GameController::Reload},
             {"Reloads", &GameController::Reloads},
             {"NextLevel", &GameController::NextLevel},
             {"NextLevels", &GameController::NextLevels},
             {"Pay", &GameController::Pay},
             {"DontPay", &GameController::DontPay},
             {"Watch", &GameController::Watch},
             {"ShowRewardedAd", &GameController::ShowRewardedAd},
             {"PlayerWatch", &GameController::PlayerWatch},
             {"TimeAdd", &GameController::TimeAdd},
             {"AdYes", &GameController::AdYes},
             {"AdNo", &GameController::AdNo},
             {"CalculatePositions", &GameController::CalculatePositions}});
}

void GameController::start() {
    // Stops before the standings are scheduled. update still runs after this, which is why it
    // tests the generator again.
    if (!generator) {
        Log::error("GameController: no level generator in the scene; the race cannot start");
        return;
    }
    if (generator->pursuitMode > 0) {
        session().showDistance = true;
        session().pursuitMode = generator->pursuitMode;
        if (hud.distanceText) W::show(&hud.distanceText->gameObject(), true);
    }
    session().sound = prefs().getInt(ProfileKeys::Sound, 0);
    // Sound is all or nothing: a stored 0, which is also the default, mutes the game.
    engine().audio().setMasterVolume(session().sound != 0 ? 1.0f : 0.0f);
    if ((session().currentScene == kFirstRaceScene || session().currentScene == kThirdRaceScene) &&
        playerController) {
        // Hides the parent of the angle text, so the whole readout goes in these two scenes.
        W::show(W::parentOf(playerController->angleText), false);
    }
    session().gold = prefs().getInt(ProfileKeys::Gold, 0);
    session().levels = prefs().getString(ProfileKeys::Levels);
    session().lang = prefs().getInt(ProfileKeys::Lang, 0);
    session().restart();

    field_.rivals.clear();
    for (GameObject* o : world().objects()) {
        // Destroyed and inactive objects are left out, so they count neither in the field size nor
        // in place().
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* rival = o->getComponent<MoveWaypoints>()) field_.rivals.push_back(rival);
    }
    // Standings are worked out at an interval rather than every frame; update cancels this once
    // the race is won or lost.
    invokeRepeating("CalculatePositions", kStandingsDelay, kStandingsInterval);
    // The player is not in the rivals list, hence the one added: five rivals read "/6".
    W::setFormatted(hud.fieldText, "/{}", field_.rivals.size() + 1);

    RaceStartPanels::prepare(prefs(), session(), *generator, hud);

    session().control = prefs().getInt(ProfileKeys::Control, 0);
    // Control mode 1 does without the on-screen buttons.
    W::show(hud.controlButtons, session().control != 1);
    RaceStartPanels::setUpByType(prefs(), session(), playerController, hud);
    if (generator->cars > 0 && hud.carText) W::show(&hud.carText->gameObject(), true);
    if (generator->autoAccel) RaceStartPanels::showAutoAccel(playerController, hud);
    // The mountain stage replaces whatever speed the player was given before.
    if (generator->mountain == LevelGenerator::kMountainStage && playerController) {
        playerController->speed = static_cast<float>(kMountainPlayerSpeed);
    }
    session().adControl = prefs().getInt(ProfileKeys::AdControl, 0);
}

void GameController::update() {
    RaceSession& race = session();
    // A tap starts the countdown only while the status is Start, so later taps cannot start it
    // again.
    if (race.tap && race.tap->raceReads(race) && race.status() == status::Start) StartCountDown();
    if (hud.nextLevelButton) {
        if (auto* button = hud.nextLevelButton->getComponent<UiButton>())
            button->setInteractable(true);
    }
    if (generator && generator->autoAccel) RaceStartPanels::showAutoAccel(playerController, hud);
    updateDisplay();
    // The status is read afresh here, because the tap above or an empty water supply in
    // updateDisplay may just have changed it.
    switch (session().status()) {
        case status::Win:
        case status::Lose:
            // Keeps the standings from being recalculated after the result is known.
            cancelInvoke("CalculatePositions");
            handleEnd();
            break;
        case status::Race:
            runClock();
            break;
        case status::CountDown:
            runCountDown();
            break;
        case status::Start:
            break;
    }
    if (hud.next) hud.next->setInteractable(true);
}

void GameController::updateDisplay() {
    if (playerController) {
        if (hud.distanceSlider)
            hud.distanceSlider->setValue(static_cast<float>(playerController->current));
        W::setFormatted(hud.metersText, "{} m.", std::lround(playerController->meters));
        // Water runs on a scale of 100, so 45 fills 0.45 of the bar.
        if (hud.energyFill) hud.energyFill->setFillAmount(playerController->water / 100.0f);
        // Running dry loses the race, whatever time is left on the clock.
        if (playerController->water <= 0.0f) setRaceStatus(status::Lose);
    }
    if (session().cars < 1) {
        W::setText(hud.carText, " ");
    } else {
        W::setFormatted(hud.carText, "{}", session().cars);
    }
}

void GameController::runCountDown() {
    // In the mountains the brake shows beside the pedal from the countdown on.
    if (session().currentScene == CyclistController::kBrakeScene) W::show(hud.brakeButton, true);
    const float dt = time().deltaTime();
    startTime_ -= dt;
    // The last half second is cut off: the value drops to 0, no step matches, and the race begins.
    if (startTime_ < 0.5f) startTime_ = 0.0f;
    int shown = -1;
    // Takes the first step whose end still lies below the time left. At 2.1 seconds, 3.0 fails and
    // 2.0 matches, so child 1 shows.
    for (int k = 0; k < kCountdownSteps; ++k) {
        if (startTime_ > kStepEnds[k]) {
            shown = k;
            break;
        }
    }
    if (shown < 0) {
        W::show(hud.countDownPanel, false);
        setRaceStatus(status::Race);
        return;
    }
    // Puts away the step before this one, so that two numbers do not overlap.
    if (shown > 0) W::show(W::childOf(hud.countDownPanel, shown - 1), false);
    GameObject* step = W::childOf(hud.countDownPanel, shown);
    if (!step) return;
    step->setActive(true);
    Transform& t = step->transform();
    // Limited to 1 so that a long frame cannot shrink the step past its target. A frame of 1/60
    // second gives 0.05, which takes a scale of 1 to 0.96.
    const float blend = std::clamp(kCountdownShrinkRate * dt, 0.0f, 1.0f);
    t.setLocalScale(glm::mix(t.localScale(), kCountdownShrink, blend));
}

void GameController::runClock() {
    if (session().stage() == StageType::Endless) W::setText(hud.timeText, "0.0");
    session().raceTime += time().deltaTime();
    // Survival has no time limit: the clock counts up and can never lose the race.
    if (session().stage() == StageType::Survival) {
        W::setFormatted(hud.timeText, "{:.1f}", session().raceTime);
        return;
    }
    // Time left is derived from the total raced rather than counted down by itself. With a limit
    // of 60 and 52.5 seconds raced, 7.5 remain.
    session().timer = session().maxTime - session().raceTime;
    if (session().timer < 0.0f) {
        // Held at zero so the readout ends on 0.0 instead of a negative time.
        session().timer = 0.0f;
        setRaceStatus(status::Lose);
        if (hud.timeText) hud.timeText->setColor(kClockRed);
    } else if (session().timer <= kClockWarning) {
        // Never set back: a race that dips under ten seconds stays red.
        if (hud.timeText) hud.timeText->setColor(kClockRed);
    }
    W::setFormatted(hud.timeText, "{:.1f}", session().timer);
}

void GameController::handleEnd() {
    // update comes here every frame once the race is over; the flag keeps scoring and the delayed
    // panel to a single run.
    if (finished_) return;
    if (session().status() == status::Lose) {
        handleLoss();
    } else {
        handleWin();
    }
}

// Endless and Survival stages score their result even on a loss, as that is how they end here, and
// each opens its own panel. The other stages show the ordinary loss. In each case the over panel
// follows after kLossPanelDelay.
void GameController::handleLoss() {
    if (session().stage() == StageType::Endless) {
        finished_ = true;
        CheckEndlessStatus();
        W::show(hud.gamePanel, false);
        invoke("DelayEndlessOverPanel", kLossPanelDelay);
        return;
    }
    if (session().stage() == StageType::Survival) {
        finished_ = true;
        CheckSurvivalStatus();
        W::show(hud.gamePanel, false);
        invoke("DelaySurvivalOverPanel", kLossPanelDelay);
        return;
    }
    RaceResultPanels::showLoss(session(), hud);
    invoke("DelayOverPanel", kLossPanelDelay);
    finished_ = true;
}

void GameController::handleWin() {
    W::setText(hud.posText, kWinner);
    if (hud.fieldText) W::show(&hud.fieldText->gameObject(), false);
    // The win is scored before the panels are filled, since both steps work on the same session.
    CheckWinStatus();
    RaceResultPanels::showWin(session(), hud);
    invoke("DelayOverPanel", kWinPanelDelay);
    finished_ = true;
}

void GameController::Pause() {
    W::show(hud.gameMainPanel, false);
    engine().audio().setMasterVolume(0.0f);
    W::show(hud.pausePanel, true);
    // Set last, once the pause panel is up; Resume puts the scale back to 1.
    time().setTimeScale(kPausedTimeScale);
}

void GameController::Resume() {
    W::show(hud.pausePanel, false);
    // Volume returns only when the sound setting is 1, so a muted game stays muted after a pause.
    if (session().sound == 1) engine().audio().setMasterVolume(1.0f);
    W::show(hud.gameMainPanel, true);
    time().setTimeScale(1.0f);
}

void GameController::StartCountDown() {
    // The host hears of the new screen state before the panels change. With no live controller the
    // report is dropped and the countdown starts all the same.
    RewardController::notify(kCountdownState);
    W::show(hud.prePanel, false);
    W::show(hud.gamePanel, true);
    W::show(hud.countDownPanel, true);
    setRaceStatus(status::CountDown);
}

void GameController::Go() {
    setRaceStatus(status::Race);
}

void GameController::DelayOverPanel() {
    // After a win FinishLine may have opened this panel already; showing it again changes nothing.
    W::show(hud.overPanel, true);
}

void GameController::DelayEndlessOverPanel() {
    W::show(hud.endlessOverPanel, true);
}

void GameController::DelaySurvivalOverPanel() {
    W::show(hud.survivalOverPanel, true);
}

void GameController::Shot() {
    // savingShot may be unset, in which case the press is logged and nothing is saved.
    if (savingShot) {
        savingShot->SaveCertificate();
    } else {
        Log::error("GameController: no certificate in this scene to save");
    }
}

void GameController::MainMenu() {
    // The progression and offer helpers get this controller and its HUD passed in, so buttons can
    // bind to this one component.
    LevelProgression::MainMenu(*this, hud);
}
void GameController::Reload() {
    LevelProgression::Reload(*this, hud);
}
void GameController::Reloads() {
    LevelProgression::Reloads(*this, hud);
}
void GameController::NextLevel() {
    LevelProgression::NextLevel(*this, hud);
}
void GameController::NextLevels() {
    LevelProgression::NextLevels(*this, hud);
}
void GameController::Pay() {
    UnlockOffer::Pay(*this, hud);
}
void GameController::DontPay() {
    UnlockOffer::DontPay(*this, hud);
}
void GameController::Watch() {
    UnlockOffer::Watch(*this, hud);
}
void GameController::ShowRewardedAd() {
    UnlockOffer::ShowRewardedAd(*this, hud);
}
void GameController::PlayerWatch() {
    UnlockOffer::PlayerWatch(*this, hud);
}
void GameController::TimeAdd() {
    UnlockOffer::TimeAdd(*this);
}

void GameController::CalculatePositions() {
    Standings::CalculatePositions(session(), playerController, field_, hud);
}

void GameController::AdjustAggro(int pos) {
    Standings::AdjustAggro(session(), playerController, field_, hud, pos);
}

void GameController::CheckWinStatus() {
    RaceResultPanels::scoreWin(prefs(), session(), results_, hud);
}

void GameController::CheckEndlessStatus() {
    OpenEndedResults::checkEndless(prefs(), session(), playerController, hud);
}

void GameController::CheckSurvivalStatus() {
    OpenEndedResults::checkSurvival(prefs(), session(), playerController, hud);
}

// One more than the number of rivals whose current is greater than the player's. With rivals at
// 12, 9 and 7 and the player at 9, one is ahead and the place is 2; a tie goes to the player.
// Without a player the place is 0.
int GameController::place() const {
    if (!playerController) return 0;
    int ahead = 0;
    for (const MoveWaypoints* rival : field_.rivals) {
        if (rival && rival->current > playerController->current) ++ahead;
    }
    return ahead + 1;
}

GameObject* GameController::endPanelShown() const {
    for (GameObject* panel : {hud.overPanel, hud.endlessOverPanel, hud.survivalOverPanel}) {
        // Tests the whole hierarchy, so a panel that is switched on under a hidden parent does not
        // count.
        if (panel && panel->activeInHierarchy()) return panel;
    }
    return nullptr;
}

void GameController::reportTo(RunReport& report) const {
    // Indexed by the numeric value of status, so the names must stay in the order of that enum and
    // cover all its values.
    static constexpr std::string_view kStatusNames[] = {"Start", "Race", "Win", "Lose",
                                                        "CountDown"};
    // A missing generator or player is reported as 0, so a report can be made even when start gave
    // up early.
    report.set("level", generator ? generator->currentLevel : 0);
    report.set("type", session().stageText());
    report.set("raceStatus", kStatusNames[static_cast<int>(session().status())]);
    report.set("timeLeft", session().timer);
    report.set("place", place());
    report.set("meters", playerController ? playerController->meters : 0.0f);
    report.set("awards", results_.awards());
    report.set("cup", results_.cup());
    report.set("prize", results_.prizePaid());
    report.set("gold", session().gold);
    report.set("levels", session().levels);
}

}  // namespace velorun
