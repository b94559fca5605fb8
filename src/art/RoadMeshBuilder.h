#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "art/RoadBuilder.h"
#include "platform/render/Mesh.h"

namespace velorun {

// The chunked road and terrain meshes of a RoadBuilder's cross-sections: vertex grids of the
// whole route, cut every chunk length, with the asphalt, line and shoulder strips of the road
// in their sub-meshes and the terrain shaded in slow patches.
class RoadMeshBuilder {
  public:
    explicit RoadMeshBuilder(const RoadBuilder& road);

    RoadBuilder::Meshes build() const;

  private:
    struct Grids;

    std::vector<float> roadColumns() const;
    std::vector<float> terrainFractions() const;
    Grids makeGrids() const;
    std::vector<int> chunkCuts() const;
    std::shared_ptr<Mesh> roadChunk(const Grids& grids, int firstRow, int lastRow,
                                    std::size_t index) const;
    std::shared_ptr<Mesh> terrainChunk(const Grids& grids, int firstRow, int lastRow,
                                       std::size_t index) const;

    const RoadBuilder& road_;
    const RoadBuilder::Style& style_;
    const std::vector<RoadBuilder::Frame>& frames_;
};

}  // namespace velorun
