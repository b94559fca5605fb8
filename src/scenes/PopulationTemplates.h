#pragma once

#include <vector>

namespace velorun {

class GameObject;
class PowPool;
class Resources;
class ShitGenerator;
class World;

// The templates of what the spawners put on the road: four loose obstacles (two that throw
// the rider softly and two heavy ones), the flag-man with his flags, the energy drink, the
// coin and the burst shown on the rider at a pickup. They sit under the scene's switched-off
// template holder and are handed to the two spawners with the rival riders.
class PopulationTemplates {
  public:
    static constexpr float kPickupRadius = 1.3f;  // generous: a pickup is ridden through
    static constexpr float kPickupHeight = 1.0f;
    static constexpr float kObstacleMass = 8.0f;
    static constexpr int kFlagChoices = 3;
    static constexpr float kFlagScale = 0.4f;  // a hand flag, not a roadside pole

    GameObject* effect = nullptr;
    std::vector<GameObject*> obstacles;
    GameObject* flagman = nullptr;
    GameObject* pow = nullptr;
    GameObject* coin = nullptr;

    static PopulationTemplates build(World& world, Resources& resources, GameObject& holder);
    // Hands the templates (and the rival riders for the rider pool) to the spawners.
    void giveTo(ShitGenerator& obstacles, PowPool& pickups,
                const std::vector<GameObject*>& riders) const;

  private:
    static GameObject& burst(World& world, Resources& resources, GameObject& holder);
    static GameObject& obstacle(World& world, Resources& resources, GameObject& holder, int kind,
                                GameObject& effect);
    static GameObject& flagMan(World& world, Resources& resources, GameObject& holder);
    static GameObject& pickup(World& world, Resources& resources, GameObject& holder, bool isCoin,
                              GameObject& effect);
};

}  // namespace velorun
