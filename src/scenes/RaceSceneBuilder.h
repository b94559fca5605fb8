#pragma once

#include <string>
#include <vector>

namespace velorun {

class CyclistController;
class Engine;
class GameObject;
class GroundHeights;
class RaceSceneData;
class World;
struct RaceRoute;
struct RaceZone;

// Assembles race scene 1, 2 or 3 from its data: the routes (waypoint objects in slot order),
// each road's scenery set, the zones, the templates, the spawners, the rider, the race
// controller on the main camera with its screens, the level generator that turns the
// handed-over level into a race, and the scene's publisher bridge.
class RaceSceneBuilder {
  public:
    static constexpr int kFirstRaceScene = 1;
    static constexpr int kLastRaceScene = 3;
    static constexpr float kTreeClearance = 1.5f;  // metres kept free round planted trees

    // The race scene that hosts a level, or 0 for a level no scene hosts.
    static int sceneFor(int level);
    // "Sierra", "Valley", "Alps".
    static const char* sceneName(int sceneIndex);

    static void build(Engine& engine, int sceneIndex);

  private:
    struct Routes {
        std::vector<GameObject*> groups;  // route objects by slot, null where a slot is free
        std::vector<GameObject*> blocks;  // scenery sets by slot
    };

    static Routes buildRoutes(Engine& engine, const RaceSceneData& data);
    // Houses, trees, billboards, people and tents along one road, different every run.
    // They stand on `ground` (none: at the road's height).
    static void dress(Engine& engine, const RaceSceneData& data, const RaceRoute& route,
                      const std::vector<GameObject*>& points, GameObject& block,
                      const GroundHeights* ground);
    static std::vector<GameObject*> buildZones(Engine& engine, const RaceSceneData& data,
                                               const Routes& routes);
    static void fillZone(Engine& engine, const RaceZone& zone, const GameObject& route,
                         GameObject& holder);
    static void buildSky(Engine& engine, int sceneIndex);
    // The main camera trails the rider's camera anchor; water splashes for rider and bike.
    static void followRider(GameObject& camera, CyclistController& rider, GameObject& splash);
};

}  // namespace velorun
