#pragma once

#include <memory>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// The bobbing marker arrow over a bike. Children in the order the bobbing code expects:
//   0 "Arrow"    the arrow; its local X axis points straight down, so a spin about local X
//                turns it about the vertical like a top
//   1 "UpPos"    upper end of the bob
//   2 "DownPos"  lower end of the bob
class ArrowMarkerModel {
  public:
    static constexpr float upHeight = 3.0f;
    static constexpr float downHeight = 2.2f;
    static constexpr std::string_view arrowName = "Arrow";
    static constexpr std::string_view upName = "UpPos";
    static constexpr std::string_view downName = "DownPos";

    // Pointing along its local +X.
    static std::shared_ptr<Mesh> mesh();
    static void registerAssets(Resources& resources);
    static GameObject& spawn(World& world, Resources& resources, GameObject* parent = nullptr);
};

}  // namespace velorun
