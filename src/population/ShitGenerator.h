#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class CyclistController;
class GameObject;
class RaceControl;
class RouteLayout;
class Transform;

// Keeps the road ahead of the player populated in the open-ended and special stages from
// three pools made when the race starts: extra rival riders, flag-men at the roadside and
// loose obstacles. Each pass places one object a fixed number of waypoints ahead of the
// player and switches off what he has left behind; nothing is created or destroyed during
// the race. Which passes run depends on the stage type.
class ShitGenerator : public ComponentOf<ShitGenerator> {
  public:
    static constexpr int kRiders = 12;
    static constexpr int kFlagMen = 8;
    static constexpr int kObstacles = 12;
    static constexpr int kRiderAhead = 25;
    static constexpr int kFlagManAhead = 28;
    static constexpr int kObstacleAhead = 23;
    static constexpr int kRiderFloor = 5;  // remembered at or below this: never despawned
    static constexpr int kFloor = 6;
    static constexpr int kFlagManGap = 1;   // a flag-man goes at least two waypoints beyond
    static constexpr int kObstacleGap = 2;  // an obstacle at least three
    static constexpr int kJitterMin = -3;   // flag-men land a few waypoints either way
    static constexpr int kJitterMax = 3;    // exclusive
    static constexpr float kObstacleLeft = -1.7f;
    static constexpr float kObstacleRight = 1.71f;
    static constexpr int kSideLimit = 3;  // keeps `last` within -2..2
    static constexpr float kFlagManNear = 1.0f;
    static constexpr float kFlagManFar = 2.3f;
    static constexpr glm::vec3 kDropHeight{0.0f, 1.0f, 0.0f};
    static constexpr int kOpeningObstacles[] = {10, 15, 20};

    void start() override;
    bool runOperation(std::string_view op) override;

    void Generate();
    void GenerateFlagMan();
    void GenerateYinkana();
    void SpawnOne(int currentPos);
    void SpawnOneFlagMan(int currentPos);
    void SpawnOneShit(int currentPos);
    void DespawnOne(int index);
    void DespawnOneFlagMan(int index);
    void DespawnOneShit(int index);

    // Set on the scene object.
    std::vector<GameObject*> cyclistPool;
    std::vector<GameObject*> flagPool;
    std::vector<GameObject*> shitPool;
    GameObject* cyclist1 = nullptr;
    GameObject* cyclist2 = nullptr;
    GameObject* cyclist3 = nullptr;
    GameObject* flagman = nullptr;
    GameObject* shit1 = nullptr;
    GameObject* shit2 = nullptr;
    GameObject* shit3 = nullptr;
    GameObject* shit4 = nullptr;
    // Found at set-up.
    CyclistController* playerControl = nullptr;
    RaceControl* gameControl = nullptr;
    RouteLayout* generator = nullptr;
    int lastSpawnedFlag = 0;
    int lastSpawnedShit = 0;
    int last = 0;

  private:
    void findRace();
    void fillPools();
    void startSpawners();
    void placeOpeningObstacles();
    GameObject* pooled(GameObject* original, int i, const char* prefix);

    bool racing() const;
    int playerIndex() const;
    int routeLength() const;
    Transform* waypoint(int index) const;
    int onRoute(int position, bool tellPlayer) const;
    glm::quat tumble();
    void settle(GameObject& obstacle) const;
    template <class Remembered, class Despawn>
    void despawnBehind(std::vector<GameObject*>& pool, int floor, Remembered remembered,
                       Despawn despawn);
};

}  // namespace velorun
