#pragma once

namespace velorun {

class CyclistController;
class RouteLayout;

// The rider's set-up steps when the race scene starts: his place on the route, the camera,
// the kit from the profile, the equipped bike's paint and its figures from the upgrades.
class RiderSetup {
  public:
    static void takeRoute(CyclistController& rider, const RouteLayout& layout);
    static void placeCamera(CyclistController& rider);
    static void dressRider(CyclistController& rider);
    static void paintBike(CyclistController& rider, int bikeIndex);
    static void readFiguresFromUpgrades(CyclistController& rider, int bikeIndex);
};

}  // namespace velorun
