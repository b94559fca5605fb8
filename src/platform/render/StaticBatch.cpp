#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <memory>

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

bool isVisible(const MeshRenderer& r) {
    return r.enabled() && r.mesh() && r.gameObject().activeInHierarchy();
}

// A material and the overlay painted over it: one sub-mesh of the merged mesh.
struct Layer {
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> overlay;
};

std::size_t layerSlot(std::vector<Layer>& layers, const std::shared_ptr<Material>& m,
                      const std::shared_ptr<Material>& overlay) {
    auto it = std::find_if(layers.begin(), layers.end(),
                           [&](const Layer& l) { return l.material == m && l.overlay == overlay; });
    if (it != layers.end()) return static_cast<std::size_t>(it - layers.begin());
    layers.push_back({m, overlay});
    return layers.size() - 1;
}

// Sub-meshes that can share a draw call sit next to each other: opaque before
// transparent, single-sided before double-sided, untextured before textured.
int drawOrder(const Layer& l) {
    if (!l.material) return 0;
    const bool transparent = l.material->shading() == Material::Shading::Transparent;
    const bool textured = l.material->mainTexture() || l.overlay;
    return (transparent ? 4 : 0) + (l.material->doubleSided() ? 2 : 0) + (textured ? 1 : 0);
}

}  // namespace

// A copy (of a batched group) starts with the original's sources; remap points
// them at the copies inside the new tree.
StaticBatch::StaticBatch(const StaticBatch& other)
    : ComponentOf<StaticBatch>(other), sources_(other.sources_), cell_(other.cell_) {}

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
    reserve(*mesh);
    std::vector<Layer> layers;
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
            std::shared_ptr<Material> overlay =
                i < r->overlays().size() ? r->overlays()[i] : nullptr;
            mesh->appendTriangles(part.submeshes[i], base, mirrored,
                                  layerSlot(layers, mat, overlay));
        }
    }
    std::vector<std::size_t> order(layers.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&layers](std::size_t a, std::size_t b) {
        return drawOrder(layers[a]) < drawOrder(layers[b]);
    });
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Material>> overlays;
    std::vector<std::vector<std::uint32_t>> submeshes;
    for (std::size_t i : order) {
        materials.push_back(layers[i].material);
        overlays.push_back(layers[i].overlay);
        submeshes.push_back(std::move(mesh->submeshes[i]));
    }
    if (!submeshes.empty()) mesh->submeshes = std::move(submeshes);
    mesh->markChanged();
    // Rebuilt from the sources, never edited: the renderer needs no copy once it has uploaded.
    mesh->setDrawOnly(true);
    // A group of a block not shown yet may wait long to be drawn.
    if (engine().renderer()) mesh->packAttributes();
    MeshRenderer* target = combinedRenderer();
    if (!target) return;
    target->setMesh(materials.empty() ? nullptr : std::move(mesh));
    target->setMaterials(std::move(materials));
    target->setOverlays(std::move(overlays));
}

// The merged mesh's arrays sized up front, so nothing is copied as it grows or when it is
// trimmed: the same layers in the same order as rebuild() finds them.
void StaticBatch::reserve(Mesh& mesh) const {
    std::size_t vertices = 0;
    std::vector<Layer> layers;
    std::vector<std::size_t> indices;
    for (const Source& s : sources_) {
        const MeshRenderer* r = resolveSource(s);
        if (!isVisible(*r)) continue;
        const Mesh& part = *r->mesh();
        vertices += part.positions.size();
        for (std::size_t i = 0; i < part.submeshes.size(); ++i) {
            const auto& list = r->materials();
            const auto& overlays = r->overlays();
            const std::size_t slot = layerSlot(layers, i < list.size() ? list[i] : nullptr,
                                               i < overlays.size() ? overlays[i] : nullptr);
            if (indices.size() <= slot) indices.resize(slot + 1, 0);
            indices[slot] += part.submeshes[i].size() / 3 * 3;
        }
    }
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.colors.reserve(vertices);
    if (mesh.submeshes.size() < indices.size()) mesh.submeshes.resize(indices.size());
    for (std::size_t slot = 0; slot < indices.size(); ++slot) {
        mesh.submeshes[slot].reserve(indices[slot]);
    }
}

bool StaticBatch::sourcesChanged() const {
    return std::any_of(sources_.begin(), sources_.end(), [this](const Source& s) {
        MeshRenderer* r = resolveSource(s);
        return !r || isVisible(*r) != s.visible;
    });
}

void StaticBatch::lateUpdate() {
    if (engine().drawsNothing()) return;  // the merged mesh is only drawn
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
