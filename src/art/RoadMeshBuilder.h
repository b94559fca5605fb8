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

    // Row bands and chunks go to up to `threads` threads; each writes only its own part.
    RoadBuilder::Meshes build(std::size_t threads = 1) const;

    // The terrain chunks' vertex grid, read without building them: per side (0 left, 1 right)
    // one row per frame of terrainColumns() vertices, left to right, so the left side's last
    // column and the right side's first are the road's outer edges. No terrain: 0 columns.
    int terrainColumns() const;
    glm::vec3 terrainVertex(int row, int side, int column) const;
    // The x and z of a row's vertices on one side (terrainColumns() of them), without working
    // out the land's height.
    void terrainRowXZ(int row, int side, glm::vec2* out) const;
    // The first row of each chunk, and the last row of the last.
    std::vector<int> chunkCuts() const;

  private:
    struct Grids;

    std::vector<float> roadColumns() const;
    std::vector<float> terrainFractions() const;
    Grids makeGrids(std::size_t threads) const;
    // A terrain grid column as the distance out from the road's edge (0 the edge itself).
    int outwardIndex(int side, int column) const;
    std::shared_ptr<Mesh> roadChunk(const Grids& grids, int firstRow, int lastRow,
                                    std::size_t index) const;
    std::shared_ptr<Mesh> terrainChunk(const Grids& grids, int firstRow, int lastRow,
                                       std::size_t index) const;

    const RoadBuilder& road_;
    const RoadBuilder::Style& style_;
    const std::vector<RoadBuilder::Frame>& frames_;
    std::vector<float> lateral_;    // the road's columns
    std::vector<float> fractions_;  // of the terrain's width, outwards from the edge
};

}  // namespace velorun
