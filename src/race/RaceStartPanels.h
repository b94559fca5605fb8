#pragma once

#include <string_view>

namespace velorun {

class CyclistController;
class LevelGenerator;
class Prefs;
class RaceSession;
struct RaceScreens;

// The race's screens made ready for the level the generator built, before the start: the
// stage title in the player's language (kept in the session, where the certificate reads
// it), the instruction and pause captions, the panels the stage type shows or hides, the
// awards the level already holds and the automatic pedal.
class RaceStartPanels {
  public:
    static constexpr int kCupMark = 3;  // child of an award row that is the cup

    // Everything of the level the race needs before its start: into the session the stage,
    // level, clock, pacing and cars; onto the screens the title, the description, the
    // progress bar's range, the clock and what a chase stage hides.
    static void prepare(Prefs& prefs, RaceSession& session, const LevelGenerator& generator,
                        const RaceScreens& hud);
    static void setUpTitle(Prefs& prefs, RaceSession& session, const LevelGenerator& generator,
                           const RaceScreens& hud);
    static void setUpByType(Prefs& prefs, RaceSession& session, CyclistController* rider,
                            const RaceScreens& hud);
    // The pedal zone gives way to the brake; the rider pedals by himself.
    static void showAutoAccel(CyclistController* rider, const RaceScreens& hud);
    // Sets the head-up display's stage title and keeps it in the session.
    static void setTitle(RaceSession& session, const RaceScreens& hud, std::string_view title);

  private:
    static void showPreviousResult(Prefs& prefs, const RaceSession& session,
                                   const RaceScreens& hud);
};

}  // namespace velorun
