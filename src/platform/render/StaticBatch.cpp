#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <memory>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

bool isVisible(const MeshRenderer& r) {
    return r.enabled() && r.mesh() && r.gameObject().activeInHierarchy();
}

std::size_t materialSlot(std::vector<std::shared_ptr<Material>>& materials,
                         const std::shared_ptr<Material>& m) {
    auto it = std::find(materials.begin(), materials.end(), m);
    if (it != materials.end()) return static_cast<std::size_t>(it - materials.begin());
    materials.push_back(m);
    return materials.size() - 1;
}

}  // namespace

// A copy (of a batched group) starts with the original's sources; remap points
// them at the copies inside the new tree.
StaticBatch::StaticBatch(const StaticBatch& other)
    : ComponentOf<StaticBatch>(other), sources_(other.sources_) {}

MeshRenderer* StaticBatch::combinedRenderer() const {
    return gameObject().getComponent<MeshRenderer>();
}

MeshRenderer* StaticBatch::resolveSource(const Source& s) const {
    return dynamic_cast<MeshRenderer*>(world().resolveComponent(s.renderer));
}

void StaticBatch::assign(const std::vector<MeshRenderer*>& renderers) {
    releaseSources();
    sources_.clear();
    for (MeshRenderer* r : renderers) {
        r->setBatch(handle());
        sources_.push_back({r->handle(), false});
    }
    rebuild();
}

void StaticBatch::rebuild() {
    dirty_ = false;
    std::erase_if(sources_, [this](const Source& s) { return resolveSource(s) == nullptr; });
    auto mesh = std::make_shared<Mesh>();
    mesh->setName(gameObject().name());
    std::vector<std::shared_ptr<Material>> materials;
    // Vertices go into the space of this object, which sits at the group's root.
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    for (Source& s : sources_) {
        MeshRenderer* r = resolveSource(s);
        s.visible = isVisible(*r);
        if (!s.visible) continue;
        const Mesh& part = *r->mesh();
        const glm::mat4 m = toLocal * r->transform().localToWorldMatrix();
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        const std::uint32_t base = mesh->appendVertices(part, m);
        for (std::size_t i = 0; i < part.submeshes.size(); ++i) {
            std::shared_ptr<Material> mat = i < r->materials().size() ? r->materials()[i] : nullptr;
            mesh->appendTriangles(part.submeshes[i], base, mirrored, materialSlot(materials, mat));
        }
    }
    mesh->markChanged();
    MeshRenderer* target = combinedRenderer();
    if (!target) return;
    target->setMesh(materials.empty() ? nullptr : std::move(mesh));
    target->setMaterials(std::move(materials));
}

bool StaticBatch::sourcesChanged() const {
    return std::any_of(sources_.begin(), sources_.end(), [this](const Source& s) {
        MeshRenderer* r = resolveSource(s);
        return !r || isVisible(*r) != s.visible;
    });
}

void StaticBatch::lateUpdate() {
    if (dirty_ || sourcesChanged()) rebuild();
}

void StaticBatch::remap(const CloneMap& map) {
    // The originals' renderers are still batched by the original group; only
    // the copies found inside this tree belong to this batch.
    std::vector<Source> mapped;
    for (const Source& s : sources_) {
        Component* original = world().resolveComponent(s.renderer);
        auto* copy = dynamic_cast<MeshRenderer*>(map.mapComponent(original));
        if (!copy || copy == original) {
            dirty_ = true;
            continue;
        }
        copy->setBatch(handle());
        mapped.push_back({copy->handle(), s.visible});
    }
    sources_ = std::move(mapped);
}

void StaticBatch::releaseSources() {
    for (const Source& s : sources_) {
        MeshRenderer* r = resolveSource(s);
        if (r && r->batch() == handle()) r->setBatch({});
    }
}

void StaticBatch::onDestroy() {
    releaseSources();
    sources_.clear();
}

}  // namespace velorun
