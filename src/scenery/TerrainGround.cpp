#include "scenery/TerrainGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorun {

namespace {

constexpr float kSmallestCell = 0.5f;  // as GroundProbe's
// A point over a triangle within the probe's edge tolerance (1e-5 of a weight) lies within
// 2e-5 of the triangle's size outside its corners' box; a quad's box grows by far more.
constexpr float kBoxGrowth = 1e-3f;
constexpr float kBoxMargin = 1e-3f;  // metres

}  // namespace

TerrainGround::TerrainGround(RoadBuilder road, float cellSize)
    : road_(std::move(road)), grid_(road_) {
    if (!road_.valid()) return;
    rows_ = static_cast<int>(road_.frames().size());
    columns_ = grid_.terrainColumns();
    if (columns_ < 2) return;
    xz_.resize(static_cast<std::size_t>(2 * rows_ * columns_));
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < rows_; ++r) grid_.terrainRowXZ(r, side, &xz_[vertexIndex(side, r, 0)]);
    }
    heights_.assign(xz_.size(), std::numeric_limits<float>::quiet_NaN());
    listQuads();
    index(cellSize);
}

std::uint32_t TerrainGround::vertexIndex(int side, int row, int column) const {
    return static_cast<std::uint32_t>((side * rows_ + row) * columns_ + column);
}

// Chunk by chunk, each chunk's left side and then its right, row by row: the order of
// RoadMeshBuilder's terrain triangles, so ties between overlapping ground go the same way.
void TerrainGround::listQuads() {
    const std::vector<int> cuts = grid_.chunkCuts();
    for (std::size_t chunk = 0; chunk + 1 < cuts.size(); ++chunk) {
        for (int side = 0; side < 2; ++side) {
            for (int r = cuts[chunk]; r < cuts[chunk + 1]; ++r) {
                for (int c = 0; c + 1 < columns_; ++c) {
                    Quad q{{vertexIndex(side, r, c), vertexIndex(side, r, c + 1),
                            vertexIndex(side, r + 1, c), vertexIndex(side, r + 1, c + 1)},
                           glm::vec2(std::numeric_limits<float>::max()),
                           glm::vec2(std::numeric_limits<float>::lowest())};
                    for (const std::uint32_t k : q.corner) {
                        q.lo = glm::min(q.lo, xz_[k]);
                        q.hi = glm::max(q.hi, xz_[k]);
                    }
                    const glm::vec2 grow((q.hi - q.lo) * kBoxGrowth + kBoxMargin);
                    q.lo -= grow;
                    q.hi += grow;
                    quads_.push_back(q);
                }
            }
        }
    }
}

// The probe's grid: cells of `cellSize` from the lowest corner of every vertex.
void TerrainGround::index(float cellSize) {
    const float cell = std::max(cellSize, kSmallestCell);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& v : xz_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    origin_ = lo;
    perCell_ = 1.0f / cell;
    gridColumns_ = static_cast<int>(std::floor((hi.x - lo.x) * perCell_)) + 1;
    gridRows_ = static_cast<int>(std::floor((hi.y - lo.y) * perCell_)) + 1;
    cells_.resize(xz_.size());
    for (std::size_t v = 0; v < xz_.size(); ++v)
        cellOf(xz_[v].x, xz_[v].y, cells_[v].x, cells_[v].y);
    const auto forEachCell = [&](auto&& visit) {
        for (std::size_t q = 0; q < quads_.size(); ++q) {
            const auto& k = quads_[q].corner;
            const glm::ivec2 from = glm::min(glm::min(cells_[k[0]], cells_[k[1]]),
                                             glm::min(cells_[k[2]], cells_[k[3]]));
            const glm::ivec2 to = glm::max(glm::max(cells_[k[0]], cells_[k[1]]),
                                           glm::max(cells_[k[2]], cells_[k[3]]));
            for (int cz = from.y; cz <= to.y; ++cz) {
                for (int cx = from.x; cx <= to.x; ++cx) {
                    visit(static_cast<std::size_t>(cz) * static_cast<std::size_t>(gridColumns_) +
                              static_cast<std::size_t>(cx),
                          static_cast<std::uint32_t>(q));
                }
            }
        }
    };
    index_.build(static_cast<std::size_t>(gridColumns_) * static_cast<std::size_t>(gridRows_),
                 forEachCell);
}

bool TerrainGround::cellOf(float x, float z, int& cx, int& cz) const {
    const int fx = static_cast<int>(std::floor((x - origin_.x) * perCell_));
    const int fz = static_cast<int>(std::floor((z - origin_.y) * perCell_));
    cx = std::clamp(fx, 0, std::max(gridColumns_ - 1, 0));
    cz = std::clamp(fz, 0, std::max(gridRows_ - 1, 0));
    return fx >= 0 && fz >= 0 && fx < gridColumns_ && fz < gridRows_;
}

// The probe lists a triangle in the cells its corners' range covers, and nowhere else.
bool TerrainGround::inCell(std::uint32_t a, std::uint32_t b, std::uint32_t c, int cx,
                           int cz) const {
    const glm::ivec2 lo = glm::min(cells_[a], glm::min(cells_[b], cells_[c]));
    const glm::ivec2 hi = glm::max(cells_[a], glm::max(cells_[b], cells_[c]));
    return cx >= lo.x && cx <= hi.x && cz >= lo.y && cz <= hi.y;
}

float TerrainGround::heightOf(std::uint32_t vertex) const {
    float& h = heights_[vertex];
    if (std::isnan(h)) {
        const int column = static_cast<int>(vertex) % columns_;
        const int row = (static_cast<int>(vertex) / columns_) % rows_;
        const int side = static_cast<int>(vertex) / (columns_ * rows_);
        h = grid_.terrainVertex(row, side, column).y;
    }
    return h;
}

std::optional<float> TerrainGround::heightOver(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                               float x, float z) const {
    const auto w = GroundProbe::weightsOver(xz_[a], xz_[b], xz_[c], x, z);
    if (!w) return std::nullopt;
    return GroundProbe::heightOf(*w, heightOf(a), heightOf(b), heightOf(c));
}

std::optional<float> TerrainGround::heightAt(float x, float z, float nearY) const {
    int cx, cz;
    if (quads_.empty() || !cellOf(x, z, cx, cz)) return std::nullopt;
    std::optional<float> best;
    const auto consider = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (!inCell(a, b, c, cx, cz)) return;
        const auto h = heightOver(a, b, c, x, z);
        if (h && (!best || std::abs(*h - nearY) < std::abs(*best - nearY))) best = h;
    };
    const std::size_t cell = static_cast<std::size_t>(cz) * static_cast<std::size_t>(gridColumns_) +
                             static_cast<std::size_t>(cx);
    for (const std::uint32_t q : index_.items(cell)) {
        const Quad& quad = quads_[q];
        if (x < quad.lo.x || x > quad.hi.x || z < quad.lo.y || z > quad.hi.y) continue;
        const auto& k = quad.corner;
        // The chunks' two triangles of a quad: (bl, tl, tr) and (bl, tr, br).
        consider(k[0], k[2], k[3]);
        consider(k[0], k[3], k[1]);
    }
    return best;
}

}  // namespace velorun
