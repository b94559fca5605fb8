#pragma once

#include <optional>

#include "race/UnlockTexts.h"

namespace velorun {

class GameController;

// Where a race goes when it ends: back to the menu, the same level again, or on to the next
// level (or its unlock offer when the next level is still locked), plainly or through a
// rewarded video that also pays tokens. The level number reaches the next scene through
// LevelControl; the scene comes from the scene index rule.
class LevelProgression {
  public:
    static constexpr int kMenuScene = 0;
    static constexpr int kReloadReward = 500;
    static constexpr int kNextLevelReward = 1000;
    // Plain transitions are counted while the race-start copy of "AdControl" is at most this.
    static constexpr int kCountedTransitions = 3;
    static constexpr char kLocked = 'L';

    static void MainMenu(GameController& race);
    static void Reload(GameController& race);
    static void Reloads(GameController& race);
    static void NextLevel(GameController& race);
    static void NextLevels(GameController& race);

    // Index of the level after the race's in the level state string; nullopt after the last
    // stage and in Endless and Survival, which have none.
    static std::optional<int> nextIndex(const GameController& race);
    // Hands `level` to the next scene and starts loading the scene that hosts it. False, and
    // nothing changed, when no scene hosts the level.
    static bool loadLevel(GameController& race, int level);
    static void countPlainTransition(GameController& race);

  private:
    // Sound off, pause panel and race display hidden, loading panel shown.
    static void leaveRace(GameController& race);
    static void reloadScene(GameController& race);
    // The steps of NextLevel: the offer when the next level is locked, else its scene.
    static void goToNext(GameController& race, int next, UnlockTexts::Opener opener);
};

}  // namespace velorun
