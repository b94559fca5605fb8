#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/animation/VertexClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace velorun {

// Draws a shared mesh with one material per sub-mesh. Copies of a template share
// mesh and materials; replacing an entry of the list affects only this renderer.
// A sub-mesh may also have an overlay: a second layer painted over its material in
// the same pass, the overlay's colour wherever its main texture's alpha covers (a
// kit pattern over the garment's base colour). Both are read at draw time.
class MeshRenderer : public ComponentOf<MeshRenderer> {
  public:
    MeshRenderer() = default;
    // A copy draws on its own: batching belongs to the original's group.
    MeshRenderer(const MeshRenderer& other)
        : ComponentOf<MeshRenderer>(other),
          mesh_(other.mesh_),
          materials_(other.materials_),
          overlays_(other.overlays_),
          poseClip_(other.poseClip_),
          poseFrame_(other.poseFrame_),
          static_(other.static_),
          castShadows_(other.castShadows_) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
    void setMaterial(std::size_t index, std::shared_ptr<Material> m) {
        if (index >= materials_.size()) materials_.resize(index + 1);
        materials_[index] = std::move(m);
    }
    Material* material(std::size_t index = 0) const {
        return index < materials_.size() ? materials_[index].get() : nullptr;
    }

    const std::vector<std::shared_ptr<Material>>& overlays() const { return overlays_; }
    void setOverlays(std::vector<std::shared_ptr<Material>> o) { overlays_ = std::move(o); }
    void setOverlay(std::size_t index, std::shared_ptr<Material> m) {
        if (index >= overlays_.size()) overlays_.resize(index + 1);
        overlays_[index] = std::move(m);
    }
    Material* overlay(std::size_t index) const {
        return index < overlays_.size() ? overlays_[index].get() : nullptr;
    }

    // A frame of a baked clip drawn in place of the mesh's own positions and normals (the
    // clip's frames have the mesh's vertex count); every renderer showing the same frame
    // draws it from one copy on the GPU. No clip draws the mesh as it is.
    void setPose(const std::shared_ptr<const VertexClip>& clip, int frame) {
        if (poseClip_ != clip) poseClip_ = clip;
        poseFrame_ = frame;
    }
    const std::shared_ptr<const VertexClip>& poseClip() const { return poseClip_; }
    int poseFrame() const { return poseFrame_; }

    // Static renderers may be combined by static batching.
    bool isStatic() const { return static_; }
    void setStatic(bool s) { static_ = s; }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool c) { castShadows_ = c; }

    // Set by static batching: the combined mesh draws this renderer's geometry,
    // so the renderer itself is skipped. `batch` is the StaticBatch component.
    bool drawnByBatch() const { return batch_.valid(); }
    Handle batch() const { return batch_; }
    void setBatch(Handle batch) { batch_ = batch; }

  private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::shared_ptr<Material>> overlays_;
    std::shared_ptr<const VertexClip> poseClip_;
    int poseFrame_ = 0;
    bool static_ = false;
    bool castShadows_ = true;
    Handle batch_;
};

}  // namespace velorun
