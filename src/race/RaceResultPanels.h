#pragma once

namespace velorun {

class Prefs;
class RaceSession;
class StageResults;
struct RaceScreens;

// The stage card's lines when a race ends: the verdict, the advice, which retry button shows
// and what takes the place's place; for a win, the scoring of the stage onto the card.
class RaceResultPanels {
  public:
    static void showLoss(const RaceSession& session, const RaceScreens& hud);
    static void showWin(const RaceSession& session, const RaceScreens& hud);
    // Scores a won stage once (StageResults::settle) and lights the card's marks, prize and
    // tokens; the session's tokens and level states follow the profile.
    static void scoreWin(Prefs& prefs, RaceSession& session, StageResults& results,
                         const RaceScreens& hud);
};

}  // namespace velorun
