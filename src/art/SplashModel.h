#pragma once

#include <memory>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// A water splash: a crown of spray with a few drops above it. The crown sits in a child
// ("Crown") turned so that the whole splash stands upright when its root is turned 90 degrees
// about X, as the thrown bike spawns it; spawned unturned it lies along -Z.
class SplashModel {
  public:
    static constexpr float radius = 0.9f;
    static constexpr float height = 1.3f;
    static constexpr std::string_view crownName = "Crown";

    // Upright (rising along +Y) in its own space.
    static std::shared_ptr<Mesh> mesh();
    static void registerAssets(Resources& resources);
    static GameObject& spawn(World& world, Resources& resources, GameObject* parent = nullptr);
};

}  // namespace velorun
