#pragma once

#include <string_view>
#include <vector>

#include "race/posIndex.h"

namespace velorun {

class GameController;

// The ranking the race controller runs ten times a second: places by waypoint index, the
// catch-up win of the chase stages, the pursuit distance read-out and the rivals' top
// speed tuned to the player's place.
class Standings {
  public:
    static constexpr float kMetresPerWaypoint = 3.25f;
    static constexpr int kNoRivalBehind = 10000;

    // One ranking pass over the controller's rider and rivals.
    static void CalculatePositions(GameController& race);
    // Pacing and the distance read-out for the player's 0-based place.
    static void AdjustAggro(GameController& race, int pos);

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
