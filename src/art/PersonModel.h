#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// A roadside onlooker, standing or cheering with both arms up. Origin between the feet,
// facing +Z. Sub-meshes: [0] skin, [1] shirt, [2] trousers, [3] hair, [4] shoes; the variant
// picks the pose and the colours from shared palette materials.
class PersonModel {
  public:
    static constexpr int variantCount = 24;

    static std::shared_ptr<Mesh> mesh(bool cheering);
    static void registerAssets(Resources& resources);
    static GameObject& spawn(World& world, Resources& resources, int variant,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
