#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace velorun {

class Material;
class Mesh;
class MeshRenderer;

// Draws every MeshRenderer under its object as one mesh, written each frame from the parts'
// current poses, so a model posed part by part (a rider on a bike) costs one draw per run of
// materials instead of one per part, and one in the shadow pass. The parts stop drawing
// themselves but keep everything else; hiding, disabling, repainting or re-meshing one shows on
// the next frame. The merged mesh is drawn by a renderer on the child "Merged Mesh". Without a
// render backend nothing is written (headless runs pay nothing).
class MergedRenderer : public ComponentOf<MergedRenderer> {
  public:
    static constexpr std::string_view kMergedName = "Merged Mesh";

    MergedRenderer() = default;
    // A copy gathers its own parts when it starts.
    MergedRenderer(const MergedRenderer& other) : ComponentOf<MergedRenderer>(other) {}

    MeshRenderer* mergedRenderer() const;
    // The parts drawn through this merge.
    std::size_t partCount() const { return parts_.size(); }

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    struct Part {
        Handle renderer;
        bool visible = false;
        const Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<std::shared_ptr<Material>> overlays;
    };

    MeshRenderer* resolve(const Part& p) const;
    void gather();
    bool layoutChanged() const;
    void rebuildLayout();
    void writePoses();
    void release();

    std::vector<Part> parts_;
    std::shared_ptr<Mesh> mesh_;
    Handle merged_;
    bool gathered_ = false;
};

}  // namespace velorun
