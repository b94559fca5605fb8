#pragma once

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class GameObject;
class World;

// A roadside advertising board on two legs, its face readable from both sides. The root
// object carries the renderer: [0] the face ("Billboard-n", a SignTexture design; scenery
// repaints this entry), [1] frame and legs. Origin on the ground between the legs.
class BillboardModel {
  public:
    static constexpr int designCount = 6;
    static constexpr float width = 6.0f;
    static constexpr float height = 3.0f;
    static constexpr float clearance = 1.2f;  // ground to the bottom of the board

    static std::string faceName(int design);
    static std::shared_ptr<Mesh> mesh();
    static void registerAssets(Resources& resources);
    static GameObject& spawn(World& world, Resources& resources, int design,
                             GameObject* parent = nullptr);
};

}  // namespace velorun
