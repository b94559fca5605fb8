#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// A flag on a pole. The cloth is its own child object ("Cloth", pivot on the pole at the
// top edge) holding a private copy of a dense grid mesh, so a wave component can move its
// vertices and turn it into the wind without touching other flags (copies of a spawned flag
// made with World::instantiate share the cloth again: ArtAssets::ownMesh on each copy's
// cloth). Both faces have their own vertices, so recomputed normals stay right on each side.
class FlagModel {
  public:
    static constexpr int designCount = 6;
    static constexpr float poleHeight = 4.0f;
    static constexpr float clothWidth = 1.5f;
    static constexpr float clothHeight = 1.0f;
    static constexpr int columns = 15;  // quads along the cloth
    static constexpr int rows = 10;     // quads down the cloth
    static constexpr std::string_view clothName = "Cloth";

    // The cloth in its local space: x from the pole outward, y from the top edge down.
    static std::shared_ptr<Mesh> clothMesh();
    static std::shared_ptr<Mesh> poleMesh();
    static std::string materialName(int design);
    static void registerAssets(Resources& resources);
    static GameObject& spawn(World& world, Resources& resources, int design,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
