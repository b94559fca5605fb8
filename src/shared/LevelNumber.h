#pragma once

namespace velorun {

// Level numbers: 1 the prologue, 2..22 stages 1..21, 100 Endless, 101 Survival.
// Level n sits at index n - 1 of every per-level string and list.
class LevelNumber {
  public:
    static constexpr int kPrologue = 1;
    static constexpr int kFirstStage = 2;
    static constexpr int kLastStage = 22;
    static constexpr int kEndless = 100;
    static constexpr int kSurvival = 101;
    static constexpr int kTourLevels = 22;  // length of "Levels" and "Cups"

    static constexpr bool isTour(int level) { return level >= kPrologue && level <= kLastStage; }
    static constexpr bool isOpenEnded(int level) { return level == kEndless || level == kSurvival; }
    static constexpr bool isValid(int level) { return isTour(level) || isOpenEnded(level); }
    static constexpr int index(int level) { return level - 1; }
    // The stage number shown to the player (the prologue is 0).
    static constexpr int stage(int level) { return level - 1; }
};

}  // namespace velorun
