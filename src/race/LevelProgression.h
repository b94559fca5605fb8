#pragma once

#include <optional>

#include "race/UnlockTexts.h"

namespace velorun {

class RaceControl;
class RaceSession;
struct RaceScreens;

// Where a race goes when it ends: back to the menu, the same level again, or on to the next
// level (or its unlock offer when the next level is still locked), plainly or through a
// rewarded video that also pays tokens. The level number reaches the next scene through
// LevelControl; the scene comes from the scene index rule. Each step works on the race's
// session and screens, through the race controller's component.
class LevelProgression {
  public:
    static constexpr int kMenuScene = 0;
    static constexpr int kReloadReward = 500;
    static constexpr int kNextLevelReward = 1000;
    // Plain transitions are counted while the race-start copy of "AdControl" is at most this.
    static constexpr int kCountedTransitions = 3;
    static constexpr char kLocked = 'L';

    static void MainMenu(RaceControl& race, const RaceScreens& hud);
    static void Reload(RaceControl& race, const RaceScreens& hud);
    static void Reloads(RaceControl& race, const RaceScreens& hud);
    static void NextLevel(RaceControl& race, const RaceScreens& hud);
    static void NextLevels(RaceControl& race, const RaceScreens& hud);

    // Index of the level after the race's in the level state string; nullopt after the last
    // stage and in Endless and Survival, which have none.
    static std::optional<int> nextIndex(const RaceSession& session);
    // Hands `level` to the next scene and starts loading the scene that hosts it. False, and
    // nothing changed, when no scene hosts the level.
    static bool loadLevel(RaceControl& race, int level);
    static void countPlainTransition(RaceControl& race);

  private:
    // Sound off, pause panel and race display hidden, loading panel shown.
    static void leaveRace(RaceControl& race, const RaceScreens& hud);
    static void reloadScene(RaceControl& race);
    // The steps of NextLevel: the offer when the next level is locked, else its scene.
    static void goToNext(RaceControl& race, const RaceScreens& hud, int next,
                         UnlockTexts::Opener opener);
};

}  // namespace velorun
