#pragma once

#include <cstddef>
#include <memory>

#include "art/RiderModel.h"
#include "platform/render/Mesh.h"

namespace velorun {

// The meshes of a RiderModel's parts, each in its part's own space (pivot at the origin,
// bones along -Y). A garment's sub-mesh comes first, so its pattern overlay has one index.
class RiderMeshes {
  public:
    // Sub-mesh of the jersey or shorts on a part that wears one.
    static constexpr std::size_t garmentSubmesh = 0;

    static std::shared_ptr<Mesh> part(RiderModel::Part part);
};

}  // namespace velorun
