#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "art/MeshBuilder.h"

namespace velorun {

// One loft of a MeshBuilder: a grid of points round each ring, faced outward from the ring
// centres, smooth or faceted, with flat caps over the open ends.
class MeshLoft {
  public:
    using Ring = MeshBuilder::Ring;
    using LoftOptions = MeshBuilder::LoftOptions;

    MeshLoft(MeshBuilder& builder, std::span<const Ring> rings, const LoftOptions& options);
    // Needs at least two rings; fewer add nothing.
    void build();

  private:
    void makeGrid();
    bool facesInward() const;
    void smoothSides();
    void facetedSides();
    void cap(const Ring& ring, int ringIndex, const glm::vec3& outward);

    MeshBuilder& builder_;
    std::span<const Ring> rings_;
    LoftOptions options_;
    int ringCount_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    bool flip_ = false;
    std::vector<glm::vec3> grid_;
};

}  // namespace velorun
