#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "race/StageResults.h"
#include "race/posIndex.h"
#include "shared/RaceControl.h"
#include "shared/RaceSession.h"
#include "shared/RaceStatus.h"
#include "shared/StageType.h"

namespace velorun {

class CyclistController;
class GameObject;
class LevelGenerator;
class MoveWaypoints;
class RunReport;
class SaveTextureToDesktop;
class UiButton;
class UiImage;
class UiSlider;
class UiText;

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
    static constexpr int kNoAdLevel = 1000;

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
    // How the win was scored (empty until CheckWinStatus has run).
    const StageResults& stageResults() const { return results_; }
    void reportTo(RunReport& report) const override;
    GameObject* endPanelShown() const override;

    // Scene references and the controller's state, as the other race components know them.
    UiText* text = nullptr;
    std::vector<UiText*> texts;
    GameObject* Replay = nullptr;
    GameObject* Replay2 = nullptr;
    UiButton* next = nullptr;
    CyclistController* playerController = nullptr;
    std::vector<MoveWaypoints*> enemyControllers;
    std::vector<posIndex> cyclistPositions;
    UiText* posText = nullptr;
    // "/12" beside the place: how many ride (optional; hidden once the place gives way to a word).
    UiText* fieldText = nullptr;
    UiText* timeText = nullptr;
    UiText* carText = nullptr;
    UiText* metersText = nullptr;
    GameObject* gameMainPanel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* gamePanel = nullptr;
    GameObject* prePanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* countDownPanel = nullptr;
    GameObject* prevStars = nullptr;
    GameObject* overPanel = nullptr;
    GameObject* endlessOverPanel = nullptr;
    GameObject* survivalOverPanel = nullptr;
    GameObject* endStars = nullptr;
    GameObject* controlButtons = nullptr;
    GameObject* nextLevelButton = nullptr;
    GameObject* unlockPanel = nullptr;
    GameObject* energyPanel = nullptr;
    GameObject* moneyImage = nullptr;
    UiText* levelText = nullptr;
    UiText* d1Text = nullptr;
    UiText* d2Text = nullptr;
    UiText* d3Text = nullptr;
    UiText* endMetersText = nullptr;
    UiText* recordText = nullptr;
    UiText* newRecordText = nullptr;
    UiText* endTimeText = nullptr;
    UiText* earnedText = nullptr;
    UiText* altText = nullptr;
    UiText* unlockGoldText = nullptr;
    UiText* unlockAdText = nullptr;
    UiText* winLoseText = nullptr;
    UiText* prizeText = nullptr;
    UiText* buyText = nullptr;
    UiImage* energyFill = nullptr;
    LevelGenerator* generator = nullptr;
    float startTime = kCountdownStart;
    int awards = 0;
    bool finished = false;
    int control = 0;
    int gold = 0;
    std::string levels;
    std::vector<int> unlockPriceArray;
    int currentAdLevel = kNoAdLevel;
    std::vector<int> levelPrizes;
    UiSlider* distanceSlider = nullptr;
    GameObject* accelZone = nullptr;
    GameObject* brakeButton = nullptr;
    GameObject* posZone = nullptr;
    GameObject* distanceBar = nullptr;
    UiText* distanceText = nullptr;
    int adControl = 0;
    SaveTextureToDesktop* savingShot = nullptr;
    int lang = 0;
    int sound = 0;

  private:
    void setUpTitle();
    void setUpPanelsByType();
    void showPreviousResult();
    void showAutoAccel();
    void updateDisplay();
    void runCountDown();
    void runClock();
    void handleEnd();
    void handleLoss();
    void handleWin();

    // Sets the head-up display's stage title and keeps it in the session.
    void setTitle(std::string_view title);

    StageResults results_;
};

}  // namespace velorun
