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
// RoadBuilder::build() makes, which a road nobody sees never needs. The grid's quads are
// sorted into the probe's cells from their corners' x and z alone; a corner's height (noise)
// is worked out only when a query lands on one of its triangles.
class TerrainGround : public GroundHeights {
  public:
    explicit TerrainGround(RoadBuilder road, float cellSize = GroundProbe::kDefaultCell);
    TerrainGround(const TerrainGround&) = delete;
    TerrainGround& operator=(const TerrainGround&) = delete;

    bool empty() const override { return quads_.empty(); }
    std::optional<float> heightAt(float x, float z, float nearY) const override;

  private:
    struct Quad {
        std::uint32_t corner[4];  // bottom left, bottom right, top left, top right
        // Its corners' box, grown past what the probe's edge tolerance can reach.
        glm::vec2 lo;
        glm::vec2 hi;
    };

    std::uint32_t vertexIndex(int side, int row, int column) const;
    void listQuads();
    void index(float cellSize);
    float heightOf(std::uint32_t vertex) const;
    bool cellOf(float x, float z, int& cx, int& cz) const;
    bool inCell(std::uint32_t a, std::uint32_t b, std::uint32_t c, int cx, int cz) const;
    std::optional<float> heightOver(std::uint32_t a, std::uint32_t b, std::uint32_t c, float x,
                                    float z) const;

    RoadBuilder road_;
    RoadMeshBuilder grid_;
    int rows_ = 0;
    int columns_ = 0;            // of each side's grid
    std::vector<Quad> quads_;    // in the order the chunks' triangles come, two a quad
    std::vector<glm::vec2> xz_;  // side, row, column
    std::vector<glm::ivec2> cells_;
    mutable std::vector<float> heights_;  // worked out when first needed (NaN until then)
    CellLists index_;                     // quad numbers
    glm::vec2 origin_{0.0f};
    float perCell_ = 1.0f;
    int gridColumns_ = 0;
    int gridRows_ = 0;
};

}  // namespace velorun
