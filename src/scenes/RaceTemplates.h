#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "population/RivalBakes.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class Material;
class Resources;
class World;

// The template objects a race scene hands to its level generator: three rival riders in
// their team kits, four start set-ups, the finish with its trigger, a traffic car, the
// distance marker and the water splash. They sit under one switched-off holder, so only their
// copies take part.
class RaceTemplates {
  public:
    static constexpr const char* kHolderName = "Templates";
    static constexpr int kRivalTeams = 3;
    static constexpr int kStartKinds = 4;
    static constexpr float kFinishWidth = 12.0f;  // the trigger spans the road and its edges
    static constexpr float kFinishHeight = 4.0f;
    static constexpr float kFinishDepth = 1.0f;
    static constexpr float kRivalSpeed = 9.0f;  // riders past the ninth keep this
    static constexpr float kRiderRadius = 0.35f;
    static constexpr float kRiderHeight = 1.7f;
    static constexpr glm::vec3 kCarReachSize{12.0f, 3.0f, 4.5f};

    GameObject* holder = nullptr;
    std::vector<GameObject*> rivals;
    std::vector<GameObject*> starts;
    GameObject* finish = nullptr;
    GameObject* car = nullptr;
    GameObject* marker = nullptr;
    GameObject* splash = nullptr;  // water splash, copied where something lands in water
    std::vector<std::shared_ptr<Material>> carPaints;

    // The rivals' baked vertices are worked out on worker threads while the rest of the scene
    // is built: waitForBakes() before anything copies, plays or draws a rival.
    static RaceTemplates build(World& world, Resources& resources);
    // Asks for the pure assets build() uses (masks, meshes, banners) to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);
    void waitForBakes();

  private:
    RivalBakes bakes_;

    GameObject& rival(World& world, Resources& resources, GameObject& holder, int team);
    static GameObject& start(World& world, Resources& resources, GameObject& holder, int kind);
    // The start's moving piece: a spinning or wobbling pinwheel, or a swinging board.
    static GameObject& ornament(World& world, Resources& resources, GameObject& start, int kind);
    static GameObject& finishLine(World& world, Resources& resources, GameObject& holder);
    static GameObject& trafficCar(World& world, Resources& resources, GameObject& holder);
};

}  // namespace velorun
