#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// Roadside trees with faceted crowns: a round broadleaf, a pine, a poplar and a wide
// spreading tree. Origin at the foot of the trunk; sub-meshes [0] bark, [1] foliage.
class TreeModel {
  public:
    enum class Kind { Broadleaf, Pine, Poplar, Spreading };
    static constexpr int variantCount = 4;

    static std::shared_ptr<Mesh> mesh(Kind kind);
    static std::string meshName(Kind kind);
    static void registerAssets(Resources& resources);
    // Variants wrap round the kinds.
    static GameObject& spawn(World& world, Resources& resources, int variant,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
