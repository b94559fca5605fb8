/*
 * Answers height queries against triangles in world space, filed under the grid cells that their
 * bounding rectangles cover in plan. Construction runs add() for the meshes and then index() once,
 * which takes the grid's origin and size from the vertices. heightAt() tests the triangles listed
 * in a single cell and interpolates between the corners of those over the point. The vertices are
 * transformed copies, so a mesh that changes or moves later needs a new probe.
 */
#include "scenery/GroundProbe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Mesh.h"

namespace velorun {

namespace {

// Lets a point on an edge shared by two triangles count as over them even when rounding makes a
// weight slightly negative, so seams leave no holes.
constexpr float kEdgeTolerance = 1e-5f;
constexpr float kDegenerate = 1e-9f;
constexpr float kSmallestCell = 0.5f;

// Height on the triangle's plane at (x, z) when the point lies over it.
std::optional<float> heightOver(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float x,
                                float z) {
    const auto w = GroundProbe::weightsOver({a.x, a.z}, {b.x, b.z}, {c.x, c.z}, x, z);
    if (!w) return std::nullopt;
    return GroundProbe::heightOf(*w, a.y, b.y, c.y);
}

}  // namespace

std::optional<glm::vec3> GroundProbe::weightsOver(glm::vec2 a, glm::vec2 b, glm::vec2 c, float x,
                                                  float z) {
    // Twice the signed area in plan; its sign cancels in the divisions, so either winding works.
    // With a (0,0), b (4,0), c (0,4) and the point (1,1), d is 16 and the weights are 0.5, 0.25
    // and 0.25.
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    // A triangle seen edge-on from above, such as a vertical wall, has no single height at a
    // point, and dividing by d would blow up.
    if (std::abs(d) < kDegenerate) return std::nullopt;
    const float wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (z - c.y)) / d;
    const float wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (z - c.y)) / d;
    const float wc = 1.0f - wa - wb;
    if (wa < -kEdgeTolerance || wb < -kEdgeTolerance || wc < -kEdgeTolerance) return std::nullopt;
    return glm::vec3(wa, wb, wc);
}

GroundProbe::GroundProbe(const Mesh& mesh, const glm::mat4& toWorld, float cellSize)
    : GroundProbe(std::vector<const Mesh*>{&mesh}, toWorld, cellSize) {}

GroundProbe::GroundProbe(const std::vector<const Mesh*>& meshes, const glm::mat4& toWorld,
                         float cellSize)
    : cell_(std::max(cellSize, kSmallestCell)) {
    for (const Mesh* m : meshes) {
        if (m) add(*m, toWorld);
    }
    index();
}

void GroundProbe::add(const Mesh& mesh, const glm::mat4& toWorld) {
    // Submesh indices count from the mesh's own first vertex, so they are shifted past the
    // vertices of the meshes added before.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::size_t count = mesh.positions.size();
    for (const glm::vec3& p : mesh.positions) vertices_.emplace_back(toWorld * glm::vec4(p, 1.0f));
    for (const auto& sub : mesh.submeshes) {
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            // Checked against this mesh's own count: after the shift, a bad index could land on
            // another mesh's vertex unnoticed.
            if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) continue;
            triangles_.insert(triangles_.end(),
                              {base + sub[i], base + sub[i + 1], base + sub[i + 2]});
        }
    }
}

void GroundProbe::index() {
    if (triangles_.empty()) return;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, glm::vec2(v.x, v.z));
        hi = glm::max(hi, glm::vec2(v.x, v.z));
    }
    origin_ = lo;
    perCell_ = 1.0f / cell_;
    // The extra cell holds the remainder and the far edge: 20 m in 8 m cells gives floor(2.5) + 1
    // = 3 columns.
    columns_ = static_cast<int>(std::floor((hi.x - lo.x) * perCell_)) + 1;
    rows_ = static_cast<int>(std::floor((hi.y - lo.y) * perCell_)) + 1;
    // A triangle's cells are its corners' range, since cellOf never decreases as x or z grows.
    std::vector<glm::ivec2> vertexCells(vertices_.size());
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
        cellOf(vertices_[v].x, vertices_[v].z, vertexCells[v].x, vertexCells[v].y);
    }
    cells_.build(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_),
                 [&](auto&& visit) { forEachCellOfEachTriangle(vertexCells, visit); });
}

template <typename Visit>
void GroundProbe::forEachCellOfEachTriangle(const std::vector<glm::ivec2>& vertexCells,
                                            Visit&& visit) const {
    for (std::size_t t = 0; t < triangles_.size() / 3; ++t) {
        const glm::ivec2 a = vertexCells[triangles_[t * 3]];
        const glm::ivec2 b = vertexCells[triangles_[t * 3 + 1]];
        const glm::ivec2 c = vertexCells[triangles_[t * 3 + 2]];
        // The rectangle can include cells the triangle itself misses; that costs a few extra tests
        // but never loses a triangle, and weightsOver() rejects the surplus.
        const glm::ivec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        for (int cz = lo.y; cz <= hi.y; ++cz) {
            for (int cx = lo.x; cx <= hi.x; ++cx) {
                visit(cellIndex(cx, cz), static_cast<std::uint32_t>(t));
            }
        }
    }
}

std::size_t GroundProbe::cellIndex(int cx, int cz) const {
    return static_cast<std::size_t>(cz) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(cx);
}

bool GroundProbe::cellOf(float x, float z, int& cx, int& cz) const {
    const int fx = static_cast<int>(std::floor((x - origin_.x) * perCell_));
    const int fz = static_cast<int>(std::floor((z - origin_.y) * perCell_));
    // The clamped cell is always written, while the result tells whether the point was inside.
    // index() relies on the clamping alone; heightAt() relies on the result to refuse points off
    // the grid.
    cx = std::clamp(fx, 0, std::max(columns_ - 1, 0));
    cz = std::clamp(fz, 0, std::max(rows_ - 1, 0));
    return fx >= 0 && fz >= 0 && fx < columns_ && fz < rows_;
}

std::optional<float> GroundProbe::heightAt(float x, float z, float nearY) const {
    int cx, cz;
    if (triangles_.empty() || !cellOf(x, z, cx, cz)) return std::nullopt;
    std::optional<float> best;
    for (const std::uint32_t t : cells_.items(cellIndex(cx, cz))) {
        const auto h = heightOver(vertices_[triangles_[t * 3]], vertices_[triangles_[t * 3 + 1]],
                                  vertices_[triangles_[t * 3 + 2]], x, z);
        // With levels at 0 and 6 and nearY 5, the distances are 5 and 1, so 6 wins. On a tie the
        // triangle listed first stays.
        if (h && (!best || std::abs(*h - nearY) < std::abs(*best - nearY))) best = h;
    }
    return best;
}

}  // namespace velorun
