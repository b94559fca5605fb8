#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// Camping tents for the fans' fields: a ridge tent and a dome. Origin on the ground at the
// middle, door towards +Z. Sub-meshes: [0] fabric ("Tent-n"), [1] door and shade, [2] poles.
class TentModel {
  public:
    enum class Kind { Ridge, Dome };
    static constexpr int colourCount = 4;
    static constexpr int variantCount = 8;

    static std::shared_ptr<Mesh> mesh(Kind kind);
    static void registerAssets(Resources& resources);
    // Variant v: kind v % 2, fabric colour v % 4 (and v / 2 so both kinds get every colour).
    static GameObject& spawn(World& world, Resources& resources, int variant,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
