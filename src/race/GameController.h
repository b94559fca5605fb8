#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "race/RaceScreens.h"
#include "race/StageResults.h"
#include "race/Standings.h"
#include "shared/RaceControl.h"
#include "shared/RaceSession.h"
#include "shared/RaceStatus.h"
#include "shared/StageType.h"

namespace velorun {

class CyclistController;
class GameObject;
class LevelGenerator;
class RunReport;
class SaveTextureToDesktop;

// The race controller on the main camera: prepares the panels for the level the generator
// built, runs the race from the pre-race panel through the countdown to a win or a loss,
// keeps the clock and the head-up display, and pauses and resumes the game. The race's
// state lives in the RaceSession the scene builder hands to this and the other race
// components; they read the status every frame and report the finish and falls through it.
class GameController : public ComponentOf<GameController, RaceControl> {
  public:
    using status = RaceStatus;

    static constexpr float kCountdownStart = 3.9f;
    static constexpr float kPausedTimeScale = 0.0001f;
    static constexpr int kCountdownState = 10;  // screen state sent when the countdown starts
    static constexpr float kStandingsDelay = 1.5f;
    static constexpr float kStandingsInterval = 0.1f;
    static constexpr float kLossPanelDelay = 1.0f;
    static constexpr float kWinPanelDelay = 2.0f;
    static constexpr float kClockWarning = 10.0f;  // seconds left when the clock turns red
    static constexpr int kMountainPlayerSpeed = 8;
    static constexpr int kAwardMarks = 3;  // prevStars/endStars: 0..2 awards, 3 the cup
    // currentAdLevel when no video unlock is pending.
    static constexpr int kNoAdLevel = RaceSession::kNoAdLevel;

    // Awards a level-state character stands for: its digit, 0 for 'X', 'L' or anything else.
    static int awardsOf(char state);

    // Without a session of its own (a bare controller in a test) it makes one.
    using ComponentOf<GameController, RaceControl>::ComponentOf;

    void awake() override;
    void start() override;
    void update() override;
    bool runOperation(std::string_view op) override;

    void Pause();
    void Resume();
    void StartCountDown() override;
    void Go();
    void DelayOverPanel();
    void DelayEndlessOverPanel();
    void DelaySurvivalOverPanel();
    // Saves and shares the stage certificate.
    void Shot();
    // Placeholders for the standings and the results; they run at the moments the race needs.
    void CalculatePositions();
    void AdjustAggro(int pos);
    void CheckWinStatus();
    void CheckEndlessStatus();
    void CheckSurvivalStatus();
    // Leaving the race and the unlock offer (LevelProgression, UnlockOffer).
    void MainMenu();
    void Reload();
    void Reloads();
    void NextLevel();
    void NextLevels();
    void Pay();
    void DontPay();
    void Watch();
    void ShowRewardedAd();
    void PlayerWatch();
    void TimeAdd();
    void AdYes() {}
    void AdNo() {}

    // The player's place: 1 + the rivals ahead of him by waypoint.
    int place() const;
    // The end of the race has been handled (the end panel is on its way).
    bool finished() const { return finished_; }
    // How the win was scored (empty until CheckWinStatus has run).
    const StageResults& stageResults() const { return results_; }
    void reportTo(RunReport& report) const override;
    GameObject* endPanelShown() const override;

    // The ranking the standings keep: the rivals found at the start and the last pass.
    Standings::Field& standings() { return field_; }
    const Standings::Field& standings() const { return field_; }

    // Scene references, set by the race scene builder.
    RaceScreens hud;
    CyclistController* playerController = nullptr;
    LevelGenerator* generator = nullptr;
    SaveTextureToDesktop* savingShot = nullptr;

  private:
    void updateDisplay();
    void runCountDown();
    void runClock();
    void handleEnd();
    void handleLoss();
    void handleWin();

    float startTime_ = kCountdownStart;
    bool finished_ = false;
    Standings::Field field_;

    StageResults results_;
};

}  // namespace velorun
