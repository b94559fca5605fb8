#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velorun {

class GameController;
class GameObject;
class Material;
class Random;
class World;

// Places what the level puts on the road with the player: the rival riders in a grid behind a
// waypoint, four abreast and two rows per waypoint, and the cars spaced out ahead of the start.
// Each placed rider and car is handed the race controller. A failed check names what is
// missing in `why` and places nothing more.
class RaceGrid {
  public:
    struct Road {
        World& world;
        Random& random;
        const std::vector<GameObject*>& waypoints;
        GameController* race;
        bool mountain;  // the riders with a set speed all ride the mountain pace
    };
    struct Rules {
        bool setSpeed;
        bool pelotonNames;
    };

    // Lane of the i-th rider of a grid (1-based): -1.5, -0.5, +0.5, +1.5 across the road.
    static float laneOffset(int i);
    // Lays out n riders from `gridPoint` backwards; the point moves back one waypoint every
    // eight riders.
    static bool layOutRiders(const Road& road, const std::vector<GameObject*>& templates, int n,
                             int& gridPoint, Rules rules, std::string& why);
    // n cars from `startingPoint`, one every kCarSpacing waypoints, each in one of the paints.
    static bool placeCars(const Road& road, GameObject* carTemplate,
                          const std::vector<std::shared_ptr<Material>>& paints, int startingPoint,
                          int n, std::string& why);
};

}  // namespace velorun
