#pragma once

namespace velorun {

class CyclistController;

// A fall of the rider: it starts, slides to a stop, throws the bike free and puts the rider
// back on the route (or loses the race in the open-ended modes).
class RiderFalls {
  public:
    static void start(CyclistController& rider, bool withSound);
    static void slide(CyclistController& rider, float dt);
    static void detach(CyclistController& rider);
    static void respawn(CyclistController& rider);

  private:
    // The slide has left the road and its verge (it would end inside the scenery).
    static bool slidOffTheRoadside(const CyclistController& rider);
};

}  // namespace velorun
