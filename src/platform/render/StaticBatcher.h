#pragma once

#include <string_view>

namespace velorun {

class GameObject;
class StaticBatch;

// Static batching: merges the static MeshRenderers under a root object (the
// root included, inactive objects too) into one mesh with one sub-mesh per
// material, drawn by a single renderer on a child "Combined Mesh" of the root,
// so a street of houses costs a few draws. The originals stop drawing but keep
// everything else (colliders, scripts); hiding, disabling or destroying one
// later updates the merged mesh. Vertices are baked in the root's space: the
// group must not move relative to its root. Combining the same root again
// (after adding or removing pieces) rebuilds its merged mesh.
class StaticBatcher {
  public:
    static constexpr std::string_view kCombinedName = "Combined Mesh";

    // The batch of `root`, or null when there is nothing to combine.
    static StaticBatch* combine(GameObject& root);
    // The batch already made for `root`, if any.
    static StaticBatch* findBatch(const GameObject& root);
};

}  // namespace velorun
