#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace velorun {

class GameObject;
class StaticBatch;

// Static batching: merges the static MeshRenderers under a root object (the
// root included, inactive objects too) into one mesh with one sub-mesh per
// material, drawn by a single renderer on a child "Combined Mesh" of the root,
// so a street of houses costs a few draws. A group spread over a wide land gets
// one such child per square of kCellSize round its root (by where each piece
// stands), so squares out of view, out of the shadows' reach or hidden by fog
// are not drawn. The originals stop drawing but keep everything else
// (colliders, scripts); hiding, disabling or destroying one later updates the
// merged mesh. Vertices are baked in the root's space: the group must not move
// relative to its root. Combining the same root again (after adding or
// removing pieces) rebuilds its merged meshes.
class StaticBatcher {
  public:
    static constexpr std::string_view kCombinedName = "Combined Mesh";
    static constexpr float kCellSize = 250.0f;

    // A batch of `root` (the one of its first piece's square), or null when there is
    // nothing to combine.
    static StaticBatch* combine(GameObject& root);
    // The first batch already made for `root`, if any.
    static StaticBatch* findBatch(const GameObject& root);
    // Every batch already made for `root`, one per square.
    static std::vector<StaticBatch*> findBatches(const GameObject& root);
    // The square of a piece standing at `position` from its group's root.
    static glm::ivec2 cellOf(const glm::vec3& position);
};

}  // namespace velorun
