#pragma once

#include <memory>
#include <vector>

#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// The parts a HouseBuilder stacks into a town house: a ground-floor and an upper-floor quarter
// (the +X/+Z quarter of the storey, so four mirrored copies close the walls around the
// origin; 3 units high) and a whole hipped roof that sits on top of the last storey. Each is
// one sub-mesh whose vertex colours (windows, shutters, stone, tiles) are tinted by the
// façade paint the builder gives it.
class HousePieces {
  public:
    static constexpr float kHalfWidth = 4.0f;   // along X
    static constexpr float kHalfDepth = 3.25f;  // along Z; the door is on +Z
    static constexpr float kStorey = 3.0f;
    static constexpr float kRoofHeight = 2.2f;
    static constexpr float kOverhang = 0.4f;

    static std::shared_ptr<Mesh> groundQuarter();
    static std::shared_ptr<Mesh> upperQuarter();
    static std::shared_ptr<Mesh> roof();
    static void registerAssets(Resources& resources);
    // The façade paints the builder draws from.
    static std::vector<std::shared_ptr<Material>> paints(Resources& resources);

    struct Templates {
        GameObject* ground = nullptr;
        GameObject* upper = nullptr;
        GameObject* roof = nullptr;
    };
    // The three pieces as static template objects under `holder`.
    static Templates spawnTemplates(World& world, Resources& resources, GameObject& holder);
    // A template town house: an empty object whose HouseBuilder builds it where it is copied.
    static GameObject& spawnHouse(World& world, Resources& resources, const Templates& pieces,
                                  GameObject& holder, int minFloors, int maxFloors);
};

}  // namespace velorun
