#pragma once

#include <optional>
#include <string>

namespace velorun {

class CyclistController;
class Prefs;
class RaceSession;
struct RaceScreens;

// The scoring of the two open-ended modes when a run ends: Endless by the distance ridden,
// Survival by the time survived. Each keeps a record per control mode (buttons, tilt) and a
// lifetime total in the profile, and gives the end panel its lines.
class OpenEndedResults {
  public:
    struct EndlessTexts {
        std::string distance;
        std::string record;
        std::string verdict;  // new record or try again
    };
    struct SurvivalTexts {
        std::string time;
        std::string earned;
    };

    // Scores an Endless run. The texts come back for a known language only; the total grows
    // whatever the language.
    static std::optional<EndlessTexts> scoreEndless(Prefs& prefs, int lang, int control,
                                                    float meters);
    // Scores a Survival run; with an unknown language nothing is written at all.
    static std::optional<SurvivalTexts> scoreSurvival(Prefs& prefs, int lang, int control,
                                                      float raceTime, int coins);

    // The race's end handling: scores the player's run and fills the end panel's texts.
    static void checkEndless(Prefs& prefs, const RaceSession& session,
                             const CyclistController* player, const RaceScreens& hud);
    static void checkSurvival(Prefs& prefs, const RaceSession& session,
                              const CyclistController* player, const RaceScreens& hud);

    // Metres as scored: to the nearest whole metre, halves to even.
    static int wholeMeters(float meters);
    // The coin score as shown: at least four digits, zero-padded.
    static std::string paddedCoins(int coins);
};

}  // namespace velorun
