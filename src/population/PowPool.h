#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class CyclistController;
class GameObject;
class RaceControl;
class RouteLayout;
class Transform;

// Keeps energy drinks (and, in Survival, coins) on the road ahead of the player where energy
// drains, from two pools made when the race starts. Power-ups and coins share one spacing
// record, so neither lands on the spot of the last one placed.
class PowPool : public ComponentOf<PowPool> {
  public:
    static constexpr int kPowerUps = 6;
    static constexpr int kCoins = 6;
    static constexpr int kPowAhead = 24;
    static constexpr int kCoinAhead = 27;
    static constexpr int kFloor = 6;  // remembered at or below this: never despawned
    static constexpr int kOpeningPows[] = {10, 20};
    static constexpr int kJitterMin = -3;
    static constexpr int kJitterMax = 3;  // exclusive
    static constexpr float kLateral = 2.4f;
    static constexpr float kSlowest = 7.0f;  // only a rider faster than this finds new pickups
    static constexpr int kValleyScene = 2;   // where power-ups come whatever the speed
    static constexpr float kPowFirst = 0.6f;
    static constexpr float kCoinFirst = 1.3f;
    static constexpr float kInterval = 3.1f;

    void start() override;
    bool runOperation(std::string_view op) override;

    void GeneratePow();
    void GenerateCoin();
    void SpawnOnePow(int currentPos);
    void SpawnOneCoin(int currentPos);
    void DespawnOnePow(int index);
    void DespawnOneCoin(int index);

    std::vector<GameObject*> powPool;
    std::vector<GameObject*> coinPool;
    GameObject* pow1 = nullptr;  // scene: the power-up template
    GameObject* coin = nullptr;  // scene: the coin template
    CyclistController* playerControl = nullptr;
    RaceControl* gameControl = nullptr;
    RouteLayout* generator = nullptr;  // scene; found by name when not set
    int lastSpawned = 0;

  private:
    void findRace();
    void fillPool(std::vector<GameObject*>& pool, int count, GameObject* original,
                  const char* prefix);
    void placeOpeningPowerUps();
    bool racing() const;
    int playerIndex() const;
    int routeLength() const;
    Transform* waypoint(int index) const;
    void despawnBehind(std::vector<GameObject*>& pool);
    void spawnFrom(std::vector<GameObject*>& pool, int currentPos, bool anySpeed);
    void place(GameObject& pickup, int index);
};

}  // namespace velorun
