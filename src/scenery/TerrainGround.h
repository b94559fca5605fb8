#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "art/RoadBuilder.h"
#include "art/RoadMeshBuilder.h"
#include "scenery/CellLists.h"
#include "scenery/GroundHeights.h"
#include "scenery/GroundProbe.h"

namespace velorun {

// The heights of a road's terrain chunks, answered from its builder's vertex grid without
// building the chunks: the same answers, bit for bit, as a GroundProbe over the meshes
// RoadBuilder::build() makes, which a road nobody sees never needs. Each side's quads between
// two rows are sorted into cells a few at a time by their box, from the corners' x and z
// alone; a corner's height (noise) is worked out only when a query lands on one of its
// triangles.
class TerrainGround : public GroundHeights {
  public:
    explicit TerrainGround(RoadBuilder road, float cellSize = GroundProbe::kDefaultCell);
    TerrainGround(const TerrainGround&) = delete;
    TerrainGround& operator=(const TerrainGround&) = delete;

    // The road whose terrain this is.
    const RoadBuilder& road() const { return road_; }
    bool empty() const override { return strips_.empty(); }
    std::optional<float> heightAt(float x, float z, float nearY) const override;

  private:
    // A few neighbouring quads of one side between two rows.
    struct Strip {
        int side;
        int row;       // and the row after it
        int column;    // the first quad's left column
        glm::vec2 lo;  // its corners' box, grown past what the probe's edge tolerance reaches
        glm::vec2 hi;
    };

    std::uint32_t vertexIndex(int side, int row, int column) const;
    void listStrips();
    void index();
    float heightOf(std::uint32_t vertex) const;
    glm::ivec2 probeCell(glm::vec2 p) const;
    bool inProbeCell(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::ivec2 cell) const;
    std::size_t coarseCell(glm::vec2 p) const;

    RoadBuilder road_;
    RoadMeshBuilder grid_;
    int rows_ = 0;
    int columns_ = 0;                     // of each side's grid
    std::vector<Strip> strips_;           // in the order the chunks' triangles come
    std::vector<glm::vec2> xz_;           // side, row, column
    mutable std::vector<float> heights_;  // worked out when first needed (NaN until then)
    // The probe's cells, from the lowest corner of every vertex.
    glm::vec2 origin_{0.0f};
    float perCell_ = 1.0f;
    glm::ivec2 probeCells_{0};
    // Strip numbers by coarse cell.
    CellLists stripsByCell_;
    float perCoarse_ = 1.0f;
    glm::ivec2 coarseCells_{0};
};

}  // namespace velorun
