/*
 * Answers ground-height queries from the road's vertex grid. The constructor lays out the corners'
 * x and z, measures their box to size two cell grids, cuts the quads into strips and files the
 * strips by coarse cell; each step reads what the one before wrote. A query picks one coarse cell,
 * narrows by strip box, then quad box, then triangle, and keeps the height closest to the one
 * asked for. Corner heights go into a mutable cache filled by const queries, so queries on one
 * object must not run at the same time.
 */
#include "scenery/TerrainGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorun {

namespace {

constexpr float kSmallestCell = 0.5f;  // as GroundProbe's
// Decides only which strips a query tries, not which triangles may answer, so it can be tuned for
// speed alone.
constexpr float kCoarseCell = 12.0f;   // metres
constexpr int kStripQuads = 2;         // quads side by side in a strip
// A point over a triangle within the probe's edge tolerance (1e-5 of a weight) lies within
// 2e-5 of the triangle's size outside its corners' box; boxes grow by far more.
constexpr float kBoxGrowth = 1e-3f;
// Gives width to a box that is flat along one axis, where growth in proportion would add nothing.
// A 12 m side grows by 12 * 0.001 + 0.001 = 0.013 m at each end.
constexpr float kBoxMargin = 1e-3f;  // metres

// std::floor to a whole number, without the library call.
int floorOf(float v) {
    // The cast cuts toward zero, so negatives need a step down: -2.5 becomes -2, which is above
    // it, and gives -3, while -2.0 stays -2. The value must fit an int.
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

void grow(glm::vec2& lo, glm::vec2& hi) {
    const glm::vec2 by((hi - lo) * kBoxGrowth + kBoxMargin);
    lo -= by;
    hi += by;
}

bool inBox(float x, float z, glm::vec2 lo, glm::vec2 hi) {
    return x >= lo.x && x <= hi.x && z >= lo.y && z <= hi.y;
}

}  // namespace

TerrainGround::TerrainGround(RoadBuilder road, float cellSize)
    : road_(std::move(road)), grid_(road_) {
    // Leaving early keeps strips_ empty, which makes empty() true and every query answer nothing.
    if (!road_.valid()) return;
    rows_ = static_cast<int>(road_.frames().size());
    columns_ = grid_.terrainColumns();
    if (columns_ < 2) return;
    // Both sides share one array. terrainRowXZ gets the address of a row's first slot, so a row's
    // columns must stay next to each other.
    xz_.resize(static_cast<std::size_t>(2 * rows_ * columns_));
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < rows_; ++r) grid_.terrainRowXZ(r, side, &xz_[vertexIndex(side, r, 0)]);
    }
    heights_.assign(xz_.size(), std::numeric_limits<float>::quiet_NaN());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& v : xz_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    origin_ = lo;
    // The lower limit also keeps a zero or negative cell size out of the division.
    perCell_ = 1.0f / std::max(cellSize, kSmallestCell);
    // The extra cell holds the highest corner: 10 m at 4 m a cell is 2.5, floored to 2, plus 1
    // makes 3 cells.
    probeCells_ = {static_cast<int>(std::floor((hi.x - lo.x) * perCell_)) + 1,
                   static_cast<int>(std::floor((hi.y - lo.y) * perCell_)) + 1};
    perCoarse_ = 1.0f / kCoarseCell;
    coarseCells_ = {floorOf((hi.x - lo.x) * perCoarse_) + 1,
                    floorOf((hi.y - lo.y) * perCoarse_) + 1};
    listStrips();
    index();
}

std::uint32_t TerrainGround::vertexIndex(int side, int row, int column) const {
    return static_cast<std::uint32_t>((side * rows_ + row) * columns_ + column);
}

// Chunk by chunk, each chunk's left side and then its right, row by row: the order of
// RoadMeshBuilder's terrain triangles, so ties between overlapping ground go the same way.
void TerrainGround::listStrips() {
    const std::vector<int> cuts = grid_.chunkCuts();
    // Rounds up so that a leftover quad gets a strip: 6 columns are 5 quads, and (5 + 1) / 2 = 3
    // strips.
    const int perRow = (columns_ - 1 + kStripQuads - 1) / kStripQuads;
    strips_.reserve(static_cast<std::size_t>(2 * perRow * std::max(rows_ - 1, 0)));
    for (std::size_t chunk = 0; chunk + 1 < cuts.size(); ++chunk) {
        for (int side = 0; side < 2; ++side) {
            // Here r stands for the quads between rows r and r + 1, so a cut must not lie past the
            // last row.
            for (int r = cuts[chunk]; r < cuts[chunk + 1]; ++r) {
                for (int first = 0; first + 1 < columns_; first += kStripQuads) {
                    // With 6 columns the strips start at 0, 2 and 4, and the last one is cut short
                    // to the single quad from 4 to 5.
                    const int last = std::min(first + kStripQuads, columns_ - 1);
                    Strip s{side, r, first, glm::vec2(std::numeric_limits<float>::max()),
                            glm::vec2(std::numeric_limits<float>::lowest())};
                    for (int row = r; row <= r + 1; ++row) {
                        for (int c = first; c <= last; ++c) {
                            const glm::vec2 v = xz_[vertexIndex(side, row, c)];
                            s.lo = glm::min(s.lo, v);
                            s.hi = glm::max(s.hi, v);
                        }
                    }
                    grow(s.lo, s.hi);
                    strips_.push_back(s);
                }
            }
        }
    }
}

std::size_t TerrainGround::coarseCell(glm::vec2 p) const {
    // Grown boxes can stick out of the grid, hence the clamp. It keeps order along each axis, so a
    // point inside a strip's box lands in a cell between those of the box's two corners, which is
    // why a query needs to look in one cell only.
    const int cx = std::clamp(floorOf((p.x - origin_.x) * perCoarse_), 0, coarseCells_.x - 1);
    const int cz = std::clamp(floorOf((p.y - origin_.y) * perCoarse_), 0, coarseCells_.y - 1);
    return static_cast<std::size_t>(cz) * static_cast<std::size_t>(coarseCells_.x) +
           static_cast<std::size_t>(cx);
}

void TerrainGround::index() {
    const auto forEachCell = [&](auto&& visit) {
        // Going by strip number hands each cell its strips in the order that settles ties.
        for (std::size_t i = 0; i < strips_.size(); ++i) {
            // Flat cell numbers are split back into row and column. With a width of 5, from 7 (row
            // 1, column 2) to 13 (row 2, column 3) visits cells 7, 8, 12 and 13.
            const std::size_t from = coarseCell(strips_[i].lo), to = coarseCell(strips_[i].hi);
            const std::size_t width = static_cast<std::size_t>(coarseCells_.x);
            for (std::size_t row = from / width; row <= to / width; ++row) {
                for (std::size_t col = from % width; col <= to % width; ++col) {
                    visit(row * width + col, static_cast<std::uint32_t>(i));
                }
            }
        }
    };
    stripsByCell_.build(
        static_cast<std::size_t>(coarseCells_.x) * static_cast<std::size_t>(coarseCells_.y),
        forEachCell);
}

// GroundProbe::cellOf, clamped.
glm::ivec2 TerrainGround::probeCell(glm::vec2 p) const {
    // std::clamp needs an upper bound no lower than its lower one, hence the std::max for a grid
    // of no cells.
    return {std::clamp(static_cast<int>(std::floor((p.x - origin_.x) * perCell_)), 0,
                       std::max(probeCells_.x - 1, 0)),
            std::clamp(static_cast<int>(std::floor((p.y - origin_.y) * perCell_)), 0,
                       std::max(probeCells_.y - 1, 0))};
}

// The probe lists a triangle in the cells its corners' range covers, and nowhere else.
bool TerrainGround::inProbeCell(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                glm::ivec2 cell) const {
    // Needed because the weight test accepts points slightly past an edge. Such a point can sit in
    // a neighbouring cell, where the probe would not have looked at this triangle.
    const glm::ivec2 ca = probeCell(xz_[a]), cb = probeCell(xz_[b]), cc = probeCell(xz_[c]);
    const glm::ivec2 lo = glm::min(ca, glm::min(cb, cc));
    const glm::ivec2 hi = glm::max(ca, glm::max(cb, cc));
    return cell.x >= lo.x && cell.x <= hi.x && cell.y >= lo.y && cell.y <= hi.y;
}

float TerrainGround::heightOf(std::uint32_t vertex) const {
    float& h = heights_[vertex];
    if (std::isnan(h)) {
        // Undoes vertexIndex. With 10 rows and 5 columns, side 1, row 2, column 3 is (10 + 2) * 5
        // + 3 = 63; back again, 63 % 5 = 3, 12 % 10 = 2 and 63 / 50 = 1.
        const int column = static_cast<int>(vertex) % columns_;
        const int row = (static_cast<int>(vertex) / columns_) % rows_;
        const int side = static_cast<int>(vertex) / (columns_ * rows_);
        h = grid_.terrainVertex(row, side, column).y;
    }
    return h;
}

std::optional<float> TerrainGround::heightAt(float x, float z, float nearY) const {
    if (strips_.empty()) return std::nullopt;
    // Not clamped, unlike probeCell: a point outside the grid has no ground, and clamping would
    // move it into an edge cell.
    const int fx = static_cast<int>(std::floor((x - origin_.x) * perCell_));
    const int fz = static_cast<int>(std::floor((z - origin_.y) * perCell_));
    if (fx < 0 || fz < 0 || fx >= probeCells_.x || fz >= probeCells_.y) return std::nullopt;
    const glm::ivec2 cell(fx, fz);
    std::optional<float> best;
    const auto consider = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto w = GroundProbe::weightsOver(xz_[a], xz_[b], xz_[c], x, z);
        // Both tests use x and z alone and come before any corner height is worked out.
        if (!w || !inProbeCell(a, b, c, cell)) return;
        const float h = GroundProbe::heightOf(*w, heightOf(a), heightOf(b), heightOf(c));
        // The strict comparison lets the earlier triangle win a tie: with nearY 5, heights 3 and 7
        // are both 2 away and the first one seen stays.
        if (!best || std::abs(h - nearY) < std::abs(*best - nearY)) best = h;
    };
    for (const std::uint32_t i : stripsByCell_.items(coarseCell({x, z}))) {
        const Strip& s = strips_[i];
        if (!inBox(x, z, s.lo, s.hi)) continue;
        const int last = std::min(s.column + kStripQuads, columns_ - 1);
        for (int c = s.column; c < last; ++c) {
            const std::uint32_t bl = vertexIndex(s.side, s.row, c), br = bl + 1;
            const std::uint32_t tl = vertexIndex(s.side, s.row + 1, c), tr = tl + 1;
            glm::vec2 lo = glm::min(glm::min(xz_[bl], xz_[br]), glm::min(xz_[tl], xz_[tr]));
            glm::vec2 hi = glm::max(glm::max(xz_[bl], xz_[br]), glm::max(xz_[tl], xz_[tr]));
            // Grown like the strip's box, so this quick test does not drop a point that the edge
            // tolerance would accept.
            grow(lo, hi);
            if (!inBox(x, z, lo, hi)) continue;
            // The chunks' two triangles of a quad: (bl, tl, tr) and (bl, tr, br).
            consider(bl, tl, tr);
            consider(bl, tr, br);
        }
    }
    return best;
}

}  // namespace velorun
