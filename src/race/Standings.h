#pragma once

#include <string_view>
#include <vector>

#include "race/posIndex.h"

namespace velorun {

class CyclistController;
class MoveWaypoints;
class RaceSession;
struct RaceScreens;

// The ranking the race controller runs ten times a second: places by waypoint index, the
// catch-up win of the chase stages, the pursuit distance read-out and the rivals' top
// speed tuned to the player's place.
class Standings {
  public:
    static constexpr float kMetresPerWaypoint = 3.25f;
    static constexpr int kNoRivalBehind = 10000;

    // Who is ranked: the rivals the race found at its start, and the last pass's list.
    struct Field {
        std::vector<MoveWaypoints*> rivals;
        std::vector<posIndex> positions;
    };

    // One ranking pass over the player and the rivals; the place and the gap are shown on
    // the head-up display, the pacing and the catch-up win go to the session.
    static void CalculatePositions(RaceSession& session, const CyclistController* player,
                                   Field& field, const RaceScreens& hud);
    // Pacing and the distance read-out for the player's 0-based place.
    static void AdjustAggro(RaceSession& session, const CyclistController* player,
                            const Field& field, const RaceScreens& hud, int pos);

    // Sorts furthest along first; on a shared waypoint the player ranks behind the rivals,
    // so a tie never counts as having left a rider behind.
    static void rank(std::vector<posIndex>& positions);
    // The player's 0-based place in a ranked list, or -1 without him.
    static int placeOfPlayer(const std::vector<posIndex>& positions);
    static float rivalTopSpeed(float topSpeed, int pos);
    // The whole number a read-out starts with (up to its first blank); 0 when it does not
    // start with one.
    static int leadingNumber(std::string_view text);
    // The read-out after one pass: halfway from `previous` to the new estimate in metres.
    static float smoothedDistance(int previous, int targetWaypoint, int riderWaypoint);
};

}  // namespace velorun
