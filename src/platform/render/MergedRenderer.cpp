/*
 * Merges the renderers below one object, apart from those another batch has claimed, into a single
 * mesh in that object's local space. Gathering claims each renderer through its batch handle; from
 * then on each late update compares the parts with the snapshot kept for them, rebuilds triangles
 * and materials if something differs, and rewrites positions and normals from the current
 * transforms. The rebuild and the pose pass must walk parts_ in the same order and skip the same
 * hidden parts, because a part's place in the vertex arrays is not stored but found by adding up
 * vertex counts.
 */
#include "platform/render/MergedRenderer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

bool isVisible(const MeshRenderer& r) {
    return r.enabled() && r.mesh() && !r.mesh()->positions.empty() &&
           r.gameObject().activeInHierarchy();
}

std::shared_ptr<Material> entry(const std::vector<std::shared_ptr<Material>>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

// Sub-meshes that can share a draw go together (as static batches order them).
int drawOrder(const Material* m, const Material* overlay) {
    // A sub-mesh without a material sorts with the plain opaque ones, even if it has an overlay.
    if (!m) return 0;
    const bool transparent = m->shading() == Material::Shading::Transparent;
    const bool textured = m->mainTexture() || overlay;
    // Opaque keys run from 0 to 3 and transparent ones from 4 to 7, so opaque layers come first:
    // opaque, double-sided and textured gives 0 + 2 + 1 = 3, transparent and untextured gives 4.
    return (transparent ? 4 : 0) + (m->doubleSided() ? 2 : 0) + (textured ? 1 : 0);
}

}  // namespace

MeshRenderer* MergedRenderer::mergedRenderer() const {
    return dynamic_cast<MeshRenderer*>(world().resolveComponent(merged_));
}

MeshRenderer* MergedRenderer::resolve(const Part& p) const {
    return dynamic_cast<MeshRenderer*>(world().resolveComponent(p.renderer));
}

void MergedRenderer::start() {
    gather();
}

void MergedRenderer::gather() {
    gathered_ = true;
    // A copy of a merged model brings the original's merged child along: reuse it.
    MeshRenderer* existing = nullptr;
    if (Transform* child = transform().find(kMergedName)) {
        existing = child->gameObject().getComponent<MeshRenderer>();
    }
    if (!existing) {
        GameObject& merged = world().createObject(std::string(kMergedName), &gameObject());
        merged.setLayer(gameObject().layer());
        existing = &merged.addComponent<MeshRenderer>();
    }
    MeshRenderer& renderer = *existing;
    merged_ = renderer.handle();
    mesh_ = std::make_shared<Mesh>();
    mesh_->setName(gameObject().name() + "-Merged");
    std::vector<MeshRenderer*> found;
    gameObject().getComponentsInChildren(found, true);
    parts_.clear();
    for (MeshRenderer* r : found) {
        // Taking in the merged renderer itself would feed the output back into its own input, and
        // a renderer that already has a batch is drawn elsewhere.
        if (r == &renderer || r->drawnByBatch()) continue;
        r->setBatch(handle());
        Part part;
        part.renderer = r->handle();
        parts_.push_back(std::move(part));
    }
    rebuildLayout();
}

bool MergedRenderer::layoutChanged() const {
    return std::any_of(parts_.begin(), parts_.end(), [this](const Part& p) {
        const MeshRenderer* r = resolve(p);
        if (!r) return true;
        const bool visible = isVisible(*r);
        if (visible != p.visible) return true;
        // A part that stays hidden is not compared further, as its mesh may be null; its other
        // changes are picked up when it becomes visible.
        if (!visible) return false;
        // Materials compare by pointer: swapping one causes a rebuild, editing one in place does
        // not, as the merged renderer holds the same object.
        return r->mesh().get() != p.mesh || r->mesh()->version() != p.version ||
               r->materials() != p.materials || r->overlays() != p.overlays;
    });
}

// Vertices and triangles of the visible parts, one sub-mesh per material and overlay.
void MergedRenderer::rebuildLayout() {
    // Destroyed parts go first, so the loop below can use each resolved renderer without a null
    // check.
    std::erase_if(parts_, [this](const Part& p) { return resolve(p) == nullptr; });
    Mesh& m = *mesh_;
    m.clear();
    // clear() leaves one empty sub-mesh, which would shift the sub-meshes by one against the
    // material lists.
    m.submeshes.clear();
    struct Layer {
        std::shared_ptr<Material> material, overlay;
        std::vector<std::uint32_t> triangles;
    };
    std::vector<Layer> layers;
    for (Part& p : parts_) {
        MeshRenderer* r = resolve(p);
        p.visible = isVisible(*r);
        if (!p.visible) continue;
        const Mesh& part = *r->mesh();
        p.mesh = &part;
        p.version = part.version();
        p.materials = r->materials();
        p.overlays = r->overlays();
        const glm::mat4 toLocal =
            transform().worldToLocalMatrix() * r->transform().localToWorldMatrix();
        // A negative determinant means the transform mirrors, as a scale of (-1, 1, 1) does, and
        // turns the winding round.
        const bool mirrored = glm::determinant(glm::mat3(toLocal)) < 0.0f;
        // The part's indices count from its own first vertex, so base shifts them: after a first
        // part of 24 vertices, index 3 of the second becomes 27.
        const std::uint32_t base = m.appendVertices(part, toLocal);
        for (std::size_t s = 0; s < part.submeshes.size(); ++s) {
            auto material = entry(p.materials, s);
            auto overlay = entry(p.overlays, s);
            auto it = std::find_if(layers.begin(), layers.end(), [&](const Layer& l) {
                return l.material == material && l.overlay == overlay;
            });
            if (it == layers.end()) {
                layers.push_back({material, overlay, {}});
                it = std::prev(layers.end());
            }
            const auto& tris = part.submeshes[s];
            // Leftover indices that make no whole triangle are dropped: with 7 indices only i = 0
            // and i = 3 run.
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                it->triangles.push_back(base + tris[i]);
                it->triangles.push_back(base + tris[mirrored ? i + 2 : i + 1]);
                it->triangles.push_back(base + tris[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    // A stable sort keeps layers with equal keys in the order they were first met, so the result
    // follows the order of the parts.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return drawOrder(a.material.get(), a.overlay.get()) <
               drawOrder(b.material.get(), b.overlay.get());
    });
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Material>> overlays;
    for (Layer& l : layers) {
        materials.push_back(std::move(l.material));
        overlays.push_back(std::move(l.overlay));
        m.submeshes.push_back(std::move(l.triangles));
    }
    // With nothing visible the mesh still keeps one sub-mesh, as a new or cleared one has.
    if (m.submeshes.empty()) m.submeshes.emplace_back();
    m.markChanged();
    if (MeshRenderer* target = mergedRenderer()) {
        target->setMesh(mesh_);
        target->setMaterials(std::move(materials));
        target->setOverlays(std::move(overlays));
    }
}

// The parts' current poses into the merged vertices; allocates nothing.
void MergedRenderer::writePoses() {
    Mesh& m = *mesh_;
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    std::size_t at = 0;
    for (const Part& p : parts_) {
        if (!p.visible) continue;
        const MeshRenderer* r = resolve(p);
        // lateUpdate has just compared this pointer with the renderer's own mesh or rebuilt the
        // layout, which is why writePoses must not run ahead of that check.
        const Mesh& part = *p.mesh;
        const glm::mat4 matrix = toLocal * r->transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
        const std::size_t n = part.positions.size();
        for (std::size_t i = 0; i < n && at + i < m.positions.size(); ++i) {
            m.positions[at + i] = glm::vec3(matrix * glm::vec4(part.positions[i], 1.0f));
            const glm::vec3 normal =
                normalMatrix * (i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0));
            const float length = glm::length(normal);
            m.normals[at + i] = length > 0.0f ? normal / length : glm::vec3(0, 1, 0);
        }
        // Hidden parts take no room: with parts of 24 vertices, hidden, and 10 vertices, the third
        // starts at 24.
        at += n;
    }
    m.markChanged();
}

void MergedRenderer::lateUpdate() {
    // Covers an update that comes before start(); gathering precedes the renderer test, so parts
    // are claimed even without a render backend.
    if (!gathered_) gather();
    if (!engine().renderer()) return;
    if (layoutChanged()) rebuildLayout();
    writePoses();
}

void MergedRenderer::release() {
    for (const Part& p : parts_) {
        MeshRenderer* r = resolve(p);
        // Only this merge's own claim is withdrawn, as the renderer may have been given to another
        // batch since.
        if (r && r->batch() == handle()) r->setBatch({});
    }
    parts_.clear();
}

void MergedRenderer::onDestroy() {
    release();
}

}  // namespace velorun
