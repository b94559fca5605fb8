#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace velorun {

class GameObject;
class Resources;
class TerrainGround;
class World;

// The ground along one road, built with the art kit's road builder: the asphalt ribbon in
// chunks that are colliders tagged "Road" (the riders' ground probes look for them), the
// terrain either side that rises and falls with the road, and a scatter of trees on it.
class RouteScenery {
  public:
    static constexpr float kRoadHalfWidth = 4.5f;
    static constexpr const char* kRoadTag = "Road";

    struct Style {
        float hillHeight;  // how far the land climbs away from the road
        float reach;       // how far the terrain runs out from the road
        glm::vec4 ground;  // tint of the grass
    };

    // Builds it all as children of `parent`; the seed makes every road's trees its own, the
    // same on every run. A road the race does not show (`shown` false) gets its trees only,
    // which the roadside's layout keeps clear of. Returns the heights of its terrain, as the
    // terrain's meshes have them, for standing things on it (null without a road).
    static std::unique_ptr<TerrainGround> build(World& world, Resources& resources,
                                                const std::vector<GameObject*>& waypoints,
                                                bool closed, const Style& style, GameObject& parent,
                                                std::uint32_t seed, bool shown = true);
};

}  // namespace velorun
