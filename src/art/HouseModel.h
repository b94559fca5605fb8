#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// Simple country buildings: a two-storey farmhouse, a cottage and a wooden bungalow with a
// porch. Origin on the ground at the middle of the footprint; the door is on the +Z side.
// Object tree:  House
//                 Walls   [0] wall paint ("House-Paint-n"; the only direct child, so a
//                         scenery repaint of direct children changes the walls alone),
//                         [1] glass, [2] trim, [3] door and porch wood
//                   Roof  [0] roof, [1] brick
class HouseModel {
  public:
    enum class Kind { Farmhouse, Cottage, Bungalow };
    static constexpr int kindCount = 3;
    static constexpr int paintCount = 6;
    static constexpr int variantCount = 6;

    static std::string paintName(int paint);
    static std::shared_ptr<Mesh> wallsMesh(Kind kind);
    static std::shared_ptr<Mesh> roofMesh(Kind kind);
    static void registerAssets(Resources& resources);
    // Variant v: kind v % 3, paint v % 6, tiles or slate by v / 3. Bungalows are timber.
    static GameObject& spawn(World& world, Resources& resources, int variant,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
