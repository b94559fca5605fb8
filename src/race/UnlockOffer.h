#pragma once

#include <optional>

#include "race/UnlockTexts.h"

namespace velorun {

class Prefs;
class RaceControl;
class RaceSession;
struct RaceScreens;

// The offer to unlock the next level from the end panel, with tokens or a rewarded video,
// and the race's other rewarded video, extra time. Paying re-reads the stored tokens, so
// tokens written since the race started are never lost; unlocking never lowers a won level.
class UnlockOffer {
  public:
    static constexpr int kWatchReward = 100;
    static constexpr float kAddedSeconds = 60.0f;
    // The publisher's level flags a watched unlock opens: "levels1" ... "levels21".
    static constexpr int kFirstPublisherFlag = 1;
    static constexpr int kLastPublisherFlag = 21;
    static constexpr char kOpen = '0';

    // Shows the offer for the level at `index`; the token count shown is the session's `gold`.
    static void open(RaceControl& race, const RaceScreens& hud, int index,
                     UnlockTexts::Opener opener);

    static void Pay(RaceControl& race, const RaceScreens& hud);
    static void DontPay(RaceControl& race, const RaceScreens& hud);
    static void Watch(RaceControl& race, const RaceScreens& hud);
    static void ShowRewardedAd(RaceControl& race, const RaceScreens& hud);
    static void PlayerWatch(RaceControl& race, const RaceScreens& hud);
    static void TimeAdd(RaceControl& race);

    // The level index carried in the name of the control pressed last ("Pay-3" is 3), when
    // it is one of the tour's levels.
    static std::optional<int> pressedIndex(const RaceControl& race);
    // Opens the level at `index` ('X' or 'L' becomes '0'; an open or won level stays).
    static void unlock(Prefs& prefs, RaceSession& session, int index);
    // Sets the first closed publisher level flag to 1; none when all are open.
    static void openNextPublisherFlag(Prefs& prefs);

  private:
    // Opens the level `currentAdLevel` a video paid for and resets "AdControl", in one change;
    // false when no level is pending.
    static bool grantVideoUnlock(Prefs& prefs, RaceSession& session);
    // After an unlock: on to the next level's scene.
    static void goOn(RaceControl& race, const RaceScreens& hud);
};

}  // namespace velorun
