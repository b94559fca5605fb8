#pragma once

#include <memory>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class World;

// A water surface: a flat, even grid in local XZ (centred, facing +Y) that a wave component
// can heave vertex by vertex. Each spawned surface owns its mesh (copies made with
// World::instantiate share it until ArtAssets::ownMesh).
class WaterModel {
  public:
    static constexpr float defaultSize = 40.0f;
    static constexpr int defaultCells = 32;

    static std::shared_ptr<Mesh> mesh(float sizeX = defaultSize, float sizeZ = defaultSize,
                                      int cellsX = defaultCells, int cellsZ = defaultCells);
    static void registerAssets(Resources& resources);
    // Asks for the ripples texture to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);
    static GameObject& spawn(World& world, Resources& resources, GameObject* parent = nullptr,
                             float sizeX = defaultSize, float sizeZ = defaultSize);
};

}  // namespace velorun
