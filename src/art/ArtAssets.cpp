/*
 * Looks up shared assets by name and makes them on a miss, so models can register on every spawn
 * without duplicating anything. The first registration of a name wins, and later arguments for it
 * are ignored. The batch version makes its textures on worker threads but touches Resources only
 * from the calling thread. The rest assembles objects: part builds on empty and adds a renderer.
 */
#include "art/ArtAssets.h"

#include "platform/GameObject.h"
#include "platform/ParallelJobs.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

constexpr std::size_t kMaxWorkers = 4;  // threads making textures side by side

}  // namespace

std::shared_ptr<Material> ArtAssets::material(Resources& resources, const std::string& name,
                                              const glm::vec4& colour, Material::Shading shading,
                                              std::shared_ptr<Texture> texture) {
    // On a hit the colour, shading and texture arguments are dropped, so two callers wanting
    // different looks need different names.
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
    // The maker has to return a texture; the result is used without a null check.
    auto t = make();
    t->setName(name);
    resources.add<Texture>(name, t);
    return t;
}

void ArtAssets::textures(Resources& resources, const std::vector<std::string>& names,
                         const std::function<std::shared_ptr<Texture>(std::size_t)>& make) {
    // Indices into names, not the names themselves. With A, B, C and B already registered this
    // holds 0 and 2, so make is called with 0 and 2. Names should be distinct: a missing one
    // listed twice is made and added twice.
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!resources.get<Texture>(names[i])) missing.push_back(i);
    }
    if (missing.empty()) return;
    // Sized up front so that each job writes its own slot and no lock is needed; growing the
    // vector from the workers would be a race.
    std::vector<std::shared_ptr<Texture>> made(missing.size());
    ParallelJobs::run(missing.size(), kMaxWorkers,
                      [&](std::size_t k) { made[k] = make(missing[k]); });
    // Registration waits until the jobs are done, so the order is that of names and not the order
    // in which the workers finish.
    for (std::size_t k = 0; k < missing.size(); ++k) {
        made[k]->setName(names[missing[k]]);
        resources.add<Texture>(names[missing[k]], made[k]);
    }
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
    // Copies the mesh and points this renderer at the copy; other objects sharing the old mesh
    // keep it unchanged.
    r->setMesh(std::make_shared<Mesh>(*r->mesh()));
}

GameObject* ArtAssets::findDescendant(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        GameObject& c = child->gameObject();
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child beats a direct second child. The root's own name is not
        // tested.
        if (c.name() == name) return &c;
        if (GameObject* deeper = findDescendant(c, name)) return deeper;
    }
    return nullptr;
}

}  // namespace velorun
