#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/RaceStatus.h"
#include "shared/StageType.h"

namespace velorun {

class RaceTap;

// One race scene's state, shared by every race component: the status, the stage read once
// from the level, the level index, the clock, the pacing and the pursuit read-out. The race
// scene builder makes one and hands it to the components when it builds the scene; it holds
// plain values and the few rules over them, never a widget.
class RaceSession {
  public:
    // Win and Lose are final for the scene: once one is set every later write is refused
    // (returns false), so a race lost on the clock cannot also be won.
    RaceStatus status() const { return status_; }
    bool setStatus(RaceStatus s);
    bool over() const { return status_ == RaceStatus::Win || status_ == RaceStatus::Lose; }
    // Back to the pre-race panel when a race (re)starts; only the controller does this.
    void restart() { status_ = RaceStatus::Start; }

    // The level's "Type" text, parsed here once.
    void setStage(std::string_view typeText);
    StageType stage() const { return stage_; }
    const std::string& stageText() const { return stageText_; }
    // Peloton and the escapes: passing a rider wins the stage.
    bool catchUp() const;

    int levelID = 0;       // 0-based tour level
    int currentScene = 0;  // the scene index this race runs in
    // The clock: the limit and the two award marks, the seconds ridden and those left.
    float maxTime = 0.0f;
    float halfTime = 0.0f;
    float goalTime = 0.0f;
    float raceTime = 0.0f;
    float timer = 0.0f;
    // Pacing: the level's rival top speed and the one tuned to the player's place.
    float topSpeed = 0.0f;
    float enemyMaxSpeed = 0.0f;
    int cars = 0;  // cars still to overtake
    // The pursuit read-out: which rival is chased (0 none, 1 the leader, 2 the last), whether
    // it shows, and the smoothed metres to him.
    int pursuitMode = 0;
    bool showDistance = false;
    int pursuitMetres = 0;
    // The stage title as the head-up display shows it; the certificate prints it.
    std::string stageTitle;
    // A replay's recorder or player, when one rides along (not owned).
    RaceTap* tap = nullptr;

    // The scene's prize and unlock price of each tour level, by level index.
    std::vector<int> levelPrizes;
    std::vector<int> unlockPrices;
    // The profile as the race read it at its start, kept up to date as the race writes it:
    // sound, language, control mode, tokens, level states and the count of plain level changes.
    int sound = 0;
    int lang = 0;
    int control = 0;
    int gold = 0;
    std::string levels;
    int adControl = 0;
    // The level index a rewarded video is unlocking, or kNoAdLevel.
    static constexpr int kNoAdLevel = 1000;
    int currentAdLevel = kNoAdLevel;

  private:
    RaceStatus status_ = RaceStatus::Start;
    StageType stage_ = StageType::Plain;
    std::string stageText_;
};

}  // namespace velorun
