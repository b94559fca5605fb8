#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class World;

// Inflatable start and finish arches spanning the road, with a banner on both faces and a
// line painted across the road (checkered at the finish). Placed at a waypoint: the span runs
// along local X, the riders pass along +Z. Sub-meshes: [0] arch colour, [1] banner,
// [2] ground line, [3] base weights.
class ArchModel {
  public:
    enum class Kind { Start, Finish };
    static constexpr float defaultSpan = 12.0f;  // between the pillar centres
    static constexpr float clearHeight = 5.2f;   // road to the underside of the beam

    static std::shared_ptr<Mesh> mesh(Kind kind, float span = defaultSpan);
    static void registerAssets(Resources& resources);
    // Asks for the banners, the checker and the meshes registerAssets makes to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);
    static GameObject& spawn(World& world, Resources& resources, Kind kind,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
