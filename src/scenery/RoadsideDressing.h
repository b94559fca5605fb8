#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/ElementosAleatorios.h"
#include "scenery/RoadsideLayout.h"

namespace velorun {

class GameObject;
class GroundHeights;
class Mesh;
class Random;
class Transform;
class World;

// Dresses one road in a call: lays tagged markers along both sides (RoadsideLayout), makes
// sure the scene's templates exist (RoadsideTemplates) and puts an ElementosAleatorios over
// them, which fills the markers with random copies and batches each category when it starts
// (a BatchRegroup then folds the town houses' own batches into their group's). By the crowds
// it plants waving flags and fans' banners. Under an inactive parent (a road's block)
// nothing is copied until the parent is shown.
//
//   Roadside              ElementosAleatorios (its markers only), BatchRegroup
//     Markers             one empty object per spot, tagged by category
//     CasasCampo ...      one group per category: the copies, then their "Combined Mesh"
//     Banderas            flags (FlagWave on each cloth), Pancarta: banners (Pintadator)
class RoadsideDressing {
  public:
    static constexpr const char* kRootName = "Roadside";
    static constexpr const char* kMarkersName = "Markers";

    struct Options {
        GameObject* parent = nullptr;  // where the dressing goes (a road's block)
        bool closed = false;           // the last waypoint leads back to the first
        // The terrain the scenery stands on (its pieces), and where their vertices are in the
        // world. Without it things stand at the road's height.
        std::vector<const Mesh*> ground;
        glm::mat4 groundToWorld{1.0f};
        // Or the ground's heights as they stand (used instead of `ground` when set).
        const GroundHeights* groundHeights = nullptr;
        // Spots already taken.
        std::vector<RoadsideLayout::Taken> taken;
        // Waypoints the spectators crowd round; empty: the last one of an open road.
        std::vector<int> crowdPoints;
        // Stretches left empty (water alongside, for instance).
        std::vector<RoadsideLayout::Stretch> keepClear;
    };

    struct Result {
        GameObject* root = nullptr;
        ElementosAleatorios* scenery = nullptr;
        std::array<int, ElementosAleatorios::kCategoryCount> markers{};
    };

    static Result build(World& world, const std::vector<GameObject*>& waypoints, Random& random,
                        const Options& options);
    static Result build(World& world, const std::vector<Transform*>& waypoints, Random& random,
                        const Options& options);
    static Result build(World& world, const std::vector<glm::vec3>& points, Random& random,
                        const Options& options);

    // The meshes drawn by the children of `parent` whose names start with `prefix` (the
    // terrain chunks of a road, say).
    static std::vector<const Mesh*> meshesOf(const GameObject& parent, std::string_view prefix);
    // Every rendered object under `root`, as a spot of `radius` (trees already planted).
    static std::vector<RoadsideLayout::Taken> spotsOf(const GameObject& root, float radius);
};

}  // namespace velorun
