#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velorun {

class GameObject;
class World;

// Get-or-create access to the art kit's shared assets in Resources, and the small assembly
// step every model uses (a named child object carrying a mesh renderer).
class ArtAssets {
  public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    // The material registered under `name`; created with this look when missing (an existing
    // one keeps whatever colour the game has given it since).
    static std::shared_ptr<Material> material(Resources& resources, const std::string& name,
                                              const glm::vec4& colour,
                                              Material::Shading shading = Material::Shading::Lit,
                                              std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Texture> texture(Resources& resources, const std::string& name,
                                            const std::function<std::shared_ptr<Texture>()>& make);
    // The textures of `names`, those not registered yet made by `make(i)` on worker threads (so
    // `make` must touch nothing shared) and registered in the order of `names`: the same
    // textures as making them one by one.
    static void textures(Resources& resources, const std::vector<std::string>& names,
                         const std::function<std::shared_ptr<Texture>(std::size_t)>& make);
    static std::shared_ptr<Mesh> mesh(Resources& resources, const std::string& name,
                                      const std::function<std::shared_ptr<Mesh>()>& make);

    // A child object named `name` under `parent` (a root when null) at a local position, with
    // a renderer drawing `mesh` with `materials`.
    static GameObject& part(World& world, std::string name, GameObject* parent,
                            std::shared_ptr<Mesh> mesh, MaterialList materials,
                            const glm::vec3& localPosition = glm::vec3(0.0f),
                            bool isStatic = false);
    // An empty child (pivots, anchors, marker points).
    static GameObject& empty(World& world, std::string name, GameObject* parent,
                             const glm::vec3& localPosition = glm::vec3(0.0f));
    // Gives the object's renderer a private copy of its mesh, for surfaces whose vertices are
    // moved per object (flags, water) after a template was copied. No-op without a mesh.
    static void ownMesh(GameObject& object);
    // A descendant by name, depth first; null when there is none.
    static GameObject* findDescendant(GameObject& root, std::string_view name);
};

}  // namespace velorun
