#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Mesh.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class World;

// A light gantry over the road with a distance banner and a red pennant hanging from its
// middle. Span along local X, riders pass along +Z. Sub-meshes: [0] posts, [1] banner,
// [2] pennant.
class DistanceMarkerModel {
  public:
    static constexpr float span = 11.0f;
    static constexpr float height = 4.6f;
    static constexpr std::string_view defaultText = "1 KM";

    static std::shared_ptr<Mesh> mesh();
    static void registerAssets(Resources& resources, std::string_view text = defaultText);
    // Asks for the mesh and the banner of `text` to be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead,
                          std::string_view text = defaultText);
    // The banner reads `text` (a material per distinct text).
    static GameObject& spawn(World& world, Resources& resources,
                             std::string_view text = defaultText, GameObject* parent = nullptr);
};

}  // namespace velorun
