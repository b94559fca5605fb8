#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace velorun {

class Mesh;
class MeshRenderer;

// Sits on the combined object that static batching makes under a group's root,
// next to the MeshRenderer that draws the merged geometry (one sub-mesh per
// material). It remembers which renderers it stands in for: when one of them is
// destroyed, disabled or hidden (or shown again), the merged mesh is rebuilt, so
// the picture always matches the objects.
class StaticBatch : public ComponentOf<StaticBatch> {
  public:
    struct Source {
        Handle renderer;  // MeshRenderer component
        bool visible = false;
    };

    StaticBatch() = default;
    StaticBatch(const StaticBatch& other);

    // Takes over these renderers (they stop drawing themselves) and merges them.
    void assign(const std::vector<MeshRenderer*>& renderers);
    // Merges the visible sources again, into a new mesh.
    void rebuild();
    const std::vector<Source>& sources() const { return sources_; }
    // The square of ground (StaticBatcher::kCellSize on a side) whose pieces this batch draws.
    glm::ivec2 cell() const { return cell_; }
    void setCell(glm::ivec2 cell) { cell_ = cell; }
    MeshRenderer* combinedRenderer() const;

    void lateUpdate() override;
    void remap(const CloneMap& map) override;
    void onDestroy() override;

  private:
    void reserve(Mesh& mesh) const;
    MeshRenderer* resolveSource(const Source& s) const;
    bool sourcesChanged() const;
    void releaseSources();

    std::vector<Source> sources_;
    bool dirty_ = false;
    glm::ivec2 cell_{0, 0};
};

}  // namespace velorun
