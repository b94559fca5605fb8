#pragma once

namespace velorun {

class CyclistController;
class GameController;
class GhostRider;
class World;

// The ghost's place on the head-up display: a small box under the place read-out with the
// gap to the ghost, on the race display so it goes where the other read-outs go.
class GhostHud {
  public:
    static constexpr int kCaptionSize = 16;
    static constexpr int kGapSize = 30;

    static void build(World& world, GameController& race, CyclistController& rider,
                      const GhostRider& ghost);
};

}  // namespace velorun
