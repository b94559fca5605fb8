#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "art/RoadBuilder.h"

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

    // One road as its waypoints give it, before anything is built along it.
    struct Road {
        std::vector<RoadBuilder::Point> points;
        bool closed = false;
        bool shown = true;  // false: the race never shows it, so it needs no meshes
    };

    // What a road's ground is, worked out from the road alone: the heights of its terrain as
    // the terrain's meshes have them (null without a road), and for a shown road those meshes.
    struct Ground {
        std::unique_ptr<TerrainGround> heights;
        RoadBuilder::Meshes meshes;
        bool shown = true;
    };

    // A road's terrain heights (null without a road), and a shown road's meshes, built on up
    // to `threads` threads: pure functions of the road, safe on any thread.
    static std::unique_ptr<TerrainGround> heightsOf(const Road& road, const Style& style);
    static RoadBuilder::Meshes meshesOf(const Road& road, const Style& style, std::size_t threads);

    // Builds it all as children of `parent` from the road's prepared ground; the seed makes
    // every road's trees its own, the same on every run. A road the race does not show gets
    // its trees only, which the roadside's layout keeps clear of. Returns the heights of its
    // terrain, for standing things on it (null without a road).
    static std::unique_ptr<TerrainGround> build(World& world, Resources& resources,
                                                const std::vector<GameObject*>& waypoints,
                                                Ground ground, const Style& style,
                                                GameObject& parent, std::uint32_t seed);

  private:
    static RoadBuilder roadOf(std::vector<RoadBuilder::Point> points, bool closed,
                              const Style& style);
};

}  // namespace velorun
