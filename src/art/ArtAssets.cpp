#include "art/ArtAssets.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

std::shared_ptr<Material> ArtAssets::material(Resources& resources, const std::string& name,
                                              const glm::vec4& colour, Material::Shading shading,
                                              std::shared_ptr<Texture> texture) {
    if (auto existing = resources.get<Material>(name)) return existing;
    auto m = std::make_shared<Material>(name, colour);
    m->setShading(shading);
    m->setMainTexture(std::move(texture));
    resources.add<Material>(name, m);
    return m;
}

std::shared_ptr<Texture> ArtAssets::texture(Resources& resources, const std::string& name,
                                            const std::function<std::shared_ptr<Texture>()>& make) {
    if (auto existing = resources.get<Texture>(name)) return existing;
    auto t = make();
    t->setName(name);
    resources.add<Texture>(name, t);
    return t;
}

std::shared_ptr<Mesh> ArtAssets::mesh(Resources& resources, const std::string& name,
                                      const std::function<std::shared_ptr<Mesh>()>& make) {
    if (auto existing = resources.get<Mesh>(name)) return existing;
    auto m = make();
    m->setName(name);
    resources.add<Mesh>(name, m);
    return m;
}

GameObject& ArtAssets::part(World& world, std::string name, GameObject* parent,
                            std::shared_ptr<Mesh> mesh, MaterialList materials,
                            const glm::vec3& localPosition, bool isStatic) {
    GameObject& o = empty(world, std::move(name), parent, localPosition);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setMaterials(std::move(materials));
    r.setStatic(isStatic);
    return o;
}

GameObject& ArtAssets::empty(World& world, std::string name, GameObject* parent,
                             const glm::vec3& localPosition) {
    GameObject& o = world.createObject(std::move(name), parent);
    o.transform().setLocalPosition(localPosition);
    return o;
}

void ArtAssets::ownMesh(GameObject& object) {
    auto* r = object.getComponent<MeshRenderer>();
    if (!r || !r->mesh()) return;
    r->setMesh(std::make_shared<Mesh>(*r->mesh()));
}

GameObject* ArtAssets::findDescendant(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.name() == name) return &c;
        if (GameObject* deeper = findDescendant(c, name)) return deeper;
    }
    return nullptr;
}

}  // namespace velorun
