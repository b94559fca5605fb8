#pragma once

#include <vector>

namespace velorun {

class GameObject;
class UiButton;
class UiImage;
class UiSlider;
class UiText;

// The race scene's widgets the race controller shows, hides and writes: what the head-up
// display builder returns. Only pointers into the scene; the race's state is in RaceSession.
// Any of them may be null in a scene built without it.
struct RaceScreens {
    // The pre-race panel: title, mode line, instruction, three description lines, the
    // awards the level holds.
    GameObject* prePanel = nullptr;
    UiText* levelText = nullptr;
    UiText* altText = nullptr;
    UiText* text = nullptr;
    UiText* d1Text = nullptr;
    UiText* d2Text = nullptr;
    UiText* d3Text = nullptr;
    GameObject* prevStars = nullptr;
    GameObject* countDownPanel = nullptr;

    // The race display.
    GameObject* gameMainPanel = nullptr;
    GameObject* gamePanel = nullptr;
    std::vector<UiText*> texts;  // the pause button's label
    UiText* timeText = nullptr;
    UiText* metersText = nullptr;
    GameObject* posZone = nullptr;
    UiText* posText = nullptr;
    // "/12" beside the place: how many ride (hidden once the place gives way to a word).
    UiText* fieldText = nullptr;
    UiText* carText = nullptr;
    UiText* distanceText = nullptr;
    GameObject* distanceBar = nullptr;
    UiSlider* distanceSlider = nullptr;
    GameObject* energyPanel = nullptr;
    UiImage* energyFill = nullptr;
    GameObject* controlButtons = nullptr;
    GameObject* accelZone = nullptr;
    GameObject* brakeButton = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* loadingPanel = nullptr;

    // The stage's end panel and its unlock offer.
    GameObject* overPanel = nullptr;
    UiText* winLoseText = nullptr;
    UiText* buyText = nullptr;
    GameObject* endStars = nullptr;
    UiText* prizeText = nullptr;
    GameObject* moneyImage = nullptr;
    GameObject* Replay = nullptr;
    GameObject* Replay2 = nullptr;
    GameObject* nextLevelButton = nullptr;
    GameObject* unlockPanel = nullptr;
    UiText* unlockGoldText = nullptr;
    UiText* unlockAdText = nullptr;
    UiButton* next = nullptr;

    // The end panels of Endless and Survival.
    GameObject* endlessOverPanel = nullptr;
    UiText* endMetersText = nullptr;
    UiText* recordText = nullptr;
    UiText* newRecordText = nullptr;
    GameObject* survivalOverPanel = nullptr;
    UiText* endTimeText = nullptr;
    UiText* earnedText = nullptr;
};

}  // namespace velorun
