#include "race/GameController.h"

#include <fmt/format.h>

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
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "population/MoveWaypoints.h"
#include "publisher/RewardController.h"
#include "race/LevelGenerator.h"
#include "race/LevelProgression.h"
#include "race/OpenEndedResults.h"
#include "race/RaceTexts.h"
#include "race/Standings.h"
#include "race/UnlockOffer.h"
#include "rider/CyclistController.h"
#include "shared/Language.h"
#include "shared/LevelNumber.h"
#include "shared/ProfileKeys.h"
#include "shared/StageTypes.h"
#include "shared/TextFormat.h"
#include "sharing/SaveTextureToDesktop.h"

namespace velorun {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kClockRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kCountdownShrink{0.2f, 0.2f, 0.2f};
constexpr float kCountdownShrinkRate = 3.0f;
// Countdown steps: child k shows while startTime is above kStepEnds[k].
constexpr float kStepEnds[] = {3.0f, 2.0f, 1.25f, 0.5f};
constexpr int kCountdownSteps = 4;
constexpr int kCupMark = 3;
constexpr int kFirstRaceScene = 1;
constexpr int kThirdRaceScene = 3;

constexpr std::string_view kPause = "PAUSE";
constexpr std::string_view kOverlayChinese = "zh";
constexpr std::string_view kOverlayEnglish = "en";
constexpr std::string_view kChineseTitle = "开始 ";
constexpr std::string_view kEnglishTitle = "State ";
constexpr std::string_view kChineseInstruction = "请在规定时间内赢得比赛";
constexpr std::string_view kEnglishInstruction =
    "Please win the competition within the specified time";
constexpr std::string_view kChinesePause = "暂停";
constexpr std::string_view kEnglishPause = "Pause";
constexpr std::string_view kChinesePrologue = "序章";
constexpr std::string_view kEnglishPrologue = "prologue";
constexpr std::string_view kWinner = "WINNER";
constexpr std::string_view kLoser = "LOSER";
constexpr std::string_view kChineseLoser = "失败";

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void setText(UiText* widget, std::string_view value) {
    if (widget) widget->setText(value);
}

GameObject* parentOf(const UiText* widget) {
    if (!widget) return nullptr;
    Transform* parent = widget->gameObject().transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

GameObject* childOf(GameObject* object, int index) {
    if (!object || index < 0 || index >= static_cast<int>(object->transform().childCount())) {
        return nullptr;
    }
    return &object->transform().child(static_cast<std::size_t>(index)).gameObject();
}

void paintWhite(GameObject* mark) {
    if (!mark) return;
    if (auto* image = mark->getComponent<UiImage>()) image->setColor(kWhite);
}

// Formats into a fixed buffer so the frame's read-outs allocate nothing.
template <class... Args>
void setFormatted(UiText* widget, fmt::format_string<Args...> format, Args&&... args) {
    if (!widget) return;
    char buffer[64];
    const auto out = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
    widget->setText(std::string_view(buffer, std::min(out.size, sizeof buffer)));
}

}  // namespace

int GameController::awardsOf(char state) {
    if (state < '0' || state > '9') return 0;
    return std::min(state - '0', kAwardMarks);
}

void GameController::setTitle(std::string_view title) {
    session().stageTitle = title;
    setText(levelText, title);
}

void GameController::awake() {
    session().currentScene = engine().sceneIndex();
}

bool GameController::runOperation(std::string_view op) {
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
    if (!generator) {
        Log::error("GameController: no level generator in the scene; the race cannot start");
        return;
    }
    if (generator->pursuitMode > 0) {
        session().showDistance = true;
        session().pursuitMode = generator->pursuitMode;
        if (distanceText) show(&distanceText->gameObject(), true);
    }
    sound = prefs().getInt(ProfileKeys::Sound, 0);
    engine().audio().setMasterVolume(sound != 0 ? 1.0f : 0.0f);
    if ((session().currentScene == kFirstRaceScene || session().currentScene == kThirdRaceScene) &&
        playerController) {
        show(parentOf(playerController->angleText), false);
    }
    gold = prefs().getInt(ProfileKeys::Gold, 0);
    levels = prefs().getString(ProfileKeys::Levels);
    lang = prefs().getInt(ProfileKeys::Lang, 0);
    session().restart();

    enemyControllers.clear();
    for (GameObject* o : world().objects()) {
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        if (auto* rival = o->getComponent<MoveWaypoints>()) enemyControllers.push_back(rival);
    }
    invokeRepeating("CalculatePositions", kStandingsDelay, kStandingsInterval);
    setFormatted(fieldText, "/{}", enemyControllers.size() + 1);

    setUpTitle();
    setText(d1Text, generator->d1);
    setText(d2Text, generator->d2);
    setText(d3Text, generator->d3);

    session().cars = generator->cars;
    // Read with the level already; a generator given its type by hand is read here.
    if (session().stageText() != generator->type) session().setStage(generator->type);
    session().levelID = LevelNumber::index(generator->currentLevel);
    session().enemyMaxSpeed = session().topSpeed = generator->enemyMaxSpeed;
    session().maxTime = generator->time1;
    session().halfTime = generator->time2;
    session().goalTime = generator->time3;
    if (distanceSlider) {
        distanceSlider->setRange(static_cast<float>(generator->startingPoint),
                                 static_cast<float>(generator->endingPoint));
    }
    if (session().stage() == StageType::Peloton || session().stage() == StageType::EscapedMount ||
        session().stage() == StageType::EscapedMountCars) {
        if (session().stage() == StageType::Peloton && carText) show(&carText->gameObject(), true);
        show(posZone, false);
        show(distanceBar, false);
    }
    setFormatted(timeText, "{}", session().maxTime);

    control = prefs().getInt(ProfileKeys::Control, 0);
    show(controlButtons, control != 1);
    setUpPanelsByType();
    if (generator->cars > 0 && carText) show(&carText->gameObject(), true);
    if (generator->autoAccel) showAutoAccel();
    if (generator->mountain == LevelGenerator::kMountainStage && playerController) {
        playerController->speed = static_cast<float>(kMountainPlayerSpeed);
    }
    adControl = prefs().getInt(ProfileKeys::AdControl, 0);
}

void GameController::setUpTitle() {
    const int stage = LevelNumber::stage(generator->currentLevel);
    if (lang == Chinese) {
        const std::string overlay = prefs().getString(ProfileKeys::OverlayLang);
        const bool zh = overlay == kOverlayChinese;
        if (zh || overlay == kOverlayEnglish) {
            setTitle(fmt::format("{}{}", zh ? kChineseTitle : kEnglishTitle, stage));
            if (text) show(&text->gameObject(), true);
            setText(text, zh ? kChineseInstruction : kEnglishInstruction);
            if (!texts.empty()) setText(texts[0], zh ? kChinesePause : kEnglishPause);
        }
        if (generator->currentLevel == LevelNumber::kPrologue) {
            if (zh) setTitle(kChinesePrologue);
            if (overlay == kOverlayEnglish) setTitle(kEnglishPrologue);
        }
    } else {
        setTitle(RaceTexts::stageTitle(lang, stage));
        if (lang == English) {
            if (text) show(&text->gameObject(), false);
            if (!texts.empty()) setText(texts[0], kPause);
        }
        if (generator->currentLevel == LevelNumber::kPrologue) {
            setTitle(RaceTexts::prologue(lang));
        }
    }
    if (LevelNumber::isOpenEnded(generator->currentLevel)) {
        setText(altText, RaceTexts::modeTitle(lang, generator->currentLevel));
    }
}

void GameController::setUpPanelsByType() {
    switch (session().stage()) {
        case StageType::Endless:
            show(parentOf(timeText), false);
            show(parentOf(metersText), true);
            show(prevStars, false);
            show(posZone, false);
            show(distanceBar, false);
            setTitle("");
            break;
        case StageType::Survival:
            show(energyPanel, true);
            if (playerController) show(parentOf(playerController->moneytext), true);
            if (carText) show(&carText->gameObject(), false);
            if (playerController) playerController->energyFall = true;
            show(prevStars, false);
            show(posZone, false);
            show(distanceBar, false);
            setText(timeText, "0.0");
            setTitle("");
            break;
        case StageType::Energy:
            show(energyPanel, true);
            if (playerController) playerController->energyFall = true;
            showPreviousResult();
            break;
        default:
            showPreviousResult();
            break;
    }
}

void GameController::showPreviousResult() {
    const auto at = static_cast<std::size_t>(session().levelID);
    const char state = at < levels.size() ? levels[at] : 'X';
    const int marks = awardsOf(state);
    for (int k = 0; k < marks; ++k) paintWhite(childOf(prevStars, k));
    const std::string cups = prefs().getString(ProfileKeys::Cups);
    if (at < cups.size() && cups[at] == '1') paintWhite(childOf(prevStars, kCupMark));
}

void GameController::showAutoAccel() {
    if (playerController) playerController->autoAccel = true;
    show(accelZone, false);
    show(brakeButton, true);
}

void GameController::update() {
    if (nextLevelButton) {
        if (auto* button = nextLevelButton->getComponent<UiButton>()) button->setInteractable(true);
    }
    if (generator && generator->autoAccel) showAutoAccel();
    updateDisplay();
    switch (session().status()) {
        case status::Win:
        case status::Lose:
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
    if (next) next->setInteractable(true);
}

void GameController::updateDisplay() {
    if (playerController) {
        if (distanceSlider) distanceSlider->setValue(static_cast<float>(playerController->current));
        setFormatted(metersText, "{} m.", std::lround(playerController->meters));
        if (energyFill) energyFill->setFillAmount(playerController->water / 100.0f);
        if (playerController->water <= 0.0f) setRaceStatus(status::Lose);
    }
    if (session().cars < 1) {
        setText(carText, " ");
    } else {
        setFormatted(carText, "{}", session().cars);
    }
}

void GameController::runCountDown() {
    // In the mountains the brake shows beside the pedal from the countdown on.
    if (session().currentScene == CyclistController::kBrakeScene) show(brakeButton, true);
    const float dt = time().deltaTime();
    startTime -= dt;
    if (startTime < 0.5f) startTime = 0.0f;
    int shown = -1;
    for (int k = 0; k < kCountdownSteps; ++k) {
        if (startTime > kStepEnds[k]) {
            shown = k;
            break;
        }
    }
    if (shown < 0) {
        show(countDownPanel, false);
        setRaceStatus(status::Race);
        return;
    }
    if (shown > 0) show(childOf(countDownPanel, shown - 1), false);
    GameObject* step = childOf(countDownPanel, shown);
    if (!step) return;
    step->setActive(true);
    Transform& t = step->transform();
    const float blend = std::clamp(kCountdownShrinkRate * dt, 0.0f, 1.0f);
    t.setLocalScale(glm::mix(t.localScale(), kCountdownShrink, blend));
}

void GameController::runClock() {
    if (session().stage() == StageType::Endless) setText(timeText, "0.0");
    session().raceTime += time().deltaTime();
    if (session().stage() == StageType::Survival) {
        setFormatted(timeText, "{:.1f}", session().raceTime);
        return;
    }
    session().timer = session().maxTime - session().raceTime;
    if (session().timer < 0.0f) {
        session().timer = 0.0f;
        setRaceStatus(status::Lose);
        if (timeText) timeText->setColor(kClockRed);
    } else if (session().timer <= kClockWarning) {
        // Never set back: a race that dips under ten seconds stays red.
        if (timeText) timeText->setColor(kClockRed);
    }
    setFormatted(timeText, "{:.1f}", session().timer);
}

void GameController::handleEnd() {
    if (finished) return;
    if (session().status() == status::Lose) {
        handleLoss();
    } else {
        handleWin();
    }
}

void GameController::handleLoss() {
    if (session().stage() == StageType::Endless) {
        finished = true;
        CheckEndlessStatus();
        show(gamePanel, false);
        invoke("DelayEndlessOverPanel", kLossPanelDelay);
        return;
    }
    if (session().stage() == StageType::Survival) {
        finished = true;
        CheckSurvivalStatus();
        show(gamePanel, false);
        invoke("DelaySurvivalOverPanel", kLossPanelDelay);
        return;
    }
    setText(winLoseText, RaceTexts::lost(lang));
    setText(buyText, RaceTexts::lostAdvice(lang));
    if (lang == English || lang == Chinese) {
        show(Replay, true);
        show(Replay2, false);
    }
    if (lang == English) setText(posText, kLoser);
    if (lang == Chinese) setText(posText, kChineseLoser);
    if ((lang == English || lang == Chinese) && fieldText) show(&fieldText->gameObject(), false);
    invoke("DelayOverPanel", kLossPanelDelay);
    finished = true;
}

void GameController::handleWin() {
    setText(posText, kWinner);
    if (fieldText) show(&fieldText->gameObject(), false);
    CheckWinStatus();
    setText(winLoseText, RaceTexts::won(lang));
    if (lang == English || lang == Chinese) {
        show(Replay, false);
        show(Replay2, true);
    }
    invoke("DelayOverPanel", kWinPanelDelay);
    finished = true;
}

void GameController::Pause() {
    show(gameMainPanel, false);
    engine().audio().setMasterVolume(0.0f);
    show(pausePanel, true);
    time().setTimeScale(kPausedTimeScale);
}

void GameController::Resume() {
    show(pausePanel, false);
    if (sound == 1) engine().audio().setMasterVolume(1.0f);
    show(gameMainPanel, true);
    time().setTimeScale(1.0f);
}

void GameController::StartCountDown() {
    RewardController::notify(kCountdownState);
    show(prePanel, false);
    show(gamePanel, true);
    show(countDownPanel, true);
    setRaceStatus(status::CountDown);
}

void GameController::Go() {
    setRaceStatus(status::Race);
}

void GameController::DelayOverPanel() {
    show(overPanel, true);
}

void GameController::DelayEndlessOverPanel() {
    show(endlessOverPanel, true);
}

void GameController::DelaySurvivalOverPanel() {
    show(survivalOverPanel, true);
}

void GameController::Shot() {
    if (savingShot) {
        savingShot->SaveCertificate();
    } else {
        Log::error("GameController: no certificate in this scene to save");
    }
}

void GameController::MainMenu() {
    LevelProgression::MainMenu(*this);
}
void GameController::Reload() {
    LevelProgression::Reload(*this);
}
void GameController::Reloads() {
    LevelProgression::Reloads(*this);
}
void GameController::NextLevel() {
    LevelProgression::NextLevel(*this);
}
void GameController::NextLevels() {
    LevelProgression::NextLevels(*this);
}
void GameController::Pay() {
    UnlockOffer::Pay(*this);
}
void GameController::DontPay() {
    UnlockOffer::DontPay(*this);
}
void GameController::Watch() {
    UnlockOffer::Watch(*this);
}
void GameController::ShowRewardedAd() {
    UnlockOffer::ShowRewardedAd(*this);
}
void GameController::PlayerWatch() {
    UnlockOffer::PlayerWatch(*this);
}
void GameController::TimeAdd() {
    UnlockOffer::TimeAdd(*this);
}

void GameController::CalculatePositions() {
    Standings::CalculatePositions(*this);
}

void GameController::AdjustAggro(int pos) {
    Standings::AdjustAggro(*this, pos);
}

void GameController::CheckWinStatus() {
    StageResults::Race race{session().timer,
                            session().maxTime,
                            session().halfTime,
                            session().goalTime,
                            control,
                            session().levelID,
                            0};
    if (session().levelID >= 0 && session().levelID < static_cast<int>(levelPrizes.size())) {
        race.prize = levelPrizes[static_cast<std::size_t>(session().levelID)];
    }
    if (!results_.settle(prefs(), race)) return;
    awards = results_.awards();
    if (distanceText) show(&distanceText->gameObject(), false);
    if (results_.cup()) paintWhite(childOf(endStars, kCupMark));
    if (results_.paid()) {
        setFormatted(prizeText, "+{}", results_.prizePaid());
        gold = results_.gold();
        show(moneyImage, true);
    }
    for (int k = 0; k < awards; ++k) paintWhite(childOf(endStars, k));
    levels = results_.levels();
}

void GameController::CheckEndlessStatus() {
    OpenEndedResults::checkEndless(*this);
}

void GameController::CheckSurvivalStatus() {
    OpenEndedResults::checkSurvival(*this);
}

int GameController::place() const {
    if (!playerController) return 0;
    int ahead = 0;
    for (const MoveWaypoints* rival : enemyControllers) {
        if (rival && rival->current > playerController->current) ++ahead;
    }
    return ahead + 1;
}

GameObject* GameController::endPanelShown() const {
    for (GameObject* panel : {overPanel, endlessOverPanel, survivalOverPanel}) {
        if (panel && panel->activeInHierarchy()) return panel;
    }
    return nullptr;
}

void GameController::reportTo(RunReport& report) const {
    static constexpr std::string_view kStatusNames[] = {"Start", "Race", "Win", "Lose",
                                                        "CountDown"};
    report.set("level", generator ? generator->currentLevel : 0);
    report.set("type", session().stageText());
    report.set("raceStatus", kStatusNames[static_cast<int>(session().status())]);
    report.set("timeLeft", session().timer);
    report.set("place", place());
    report.set("meters", playerController ? playerController->meters : 0.0f);
    report.set("awards", results_.awards());
    report.set("cup", results_.cup());
    report.set("prize", results_.prizePaid());
    report.set("gold", gold);
    report.set("levels", levels);
}

}  // namespace velorun
