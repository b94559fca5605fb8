/*
 * Samples every ring into a row of points, decides once which winding faces outward, then writes
 * sides and end caps through the builder. The order in build matters: the winding test, the sides
 * and the caps all read the grid, and the sides also read flip_. Points stay in the builder's
 * local space, and placement and colour are applied when vertices are added. The grid repeats its
 * first column, and on a closed path its first ring, so that texture coordinates can end on a
 * different value than they started with.
 */
#include "art/MeshLoft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velorun {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Compared with the sum of both axis lengths, so a ring flattened along just one axis is not a
// pole.
constexpr float kPoleRadius = 1e-7f;

// Deterministic wobble in [-1, 1] for a lattice point.
float hashSigned(std::uint32_t seed, int a, int b) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(a) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15u;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12u;
    h *= 0x297A2D39u;
    h ^= h >> 15u;
    // Keeps 24 bits, which a float holds exactly; 0 maps to -1 and the largest value to +1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu) * 2.0f - 1.0f;
}

bool isPole(const MeshBuilder::Ring& r) {
    return glm::length(r.axisA) + glm::length(r.axisB) < kPoleRadius;
}

}  // namespace

MeshLoft::MeshLoft(MeshBuilder& builder, std::span<const Ring> rings, const LoftOptions& options)
    : builder_(builder), rings_(rings), options_(options) {
    // Works on the copied options, so raising a low count does not reach the caller.
    options_.segments = std::max(options_.segments, MeshBuilder::minSegments);
    ringCount_ = static_cast<int>(rings_.size());
    rows_ = options_.closedPath ? ringCount_ + 1 : ringCount_;
    // Eight segments need nine columns: the last lies on the first but carries uEnd.
    columns_ = options_.segments + 1;
}

void MeshLoft::build() {
    // The cap directions below read the second and the second-to-last ring, so this guard must
    // come first.
    if (rings_.size() < 2) return;
    makeGrid();
    flip_ = facesInward();
    if (options_.faceted) {
        facetedSides();
    } else {
        smoothSides();
    }
    if (options_.closedPath) return;
    const Ring& first = rings_.front();
    const Ring& last = rings_.back();
    // A pole has no area to cover. The direction passed on points from the neighbouring ring out
    // through this end.
    if (options_.capStart && !isPole(first)) {
        cap(first, 0, first.center - rings_[1].center);
    }
    if (options_.capEnd && !isPole(last)) {
        cap(last, ringCount_ - 1, last.center - rings_[ringCount_ - 2].center);
    }
}

void MeshLoft::makeGrid() {
    const LoftOptions& o = options_;
    grid_.assign(static_cast<std::size_t>(rows_ * columns_), glm::vec3(0.0f));
    for (int i = 0; i < rows_; ++i) {
        const Ring& r = rings_[i % ringCount_];
        for (int j = 0; j < columns_; ++j) {
            // Wrapping the column, and the ring in the hash, gives repeated points the same angle
            // and wobble, so no crack opens along the seam.
            int jj = j % o.segments;
            float t = kTwoPi * static_cast<float>(jj) / o.segments;
            // A jitter of 0.2 scales the radius by 0.8 to 1.2. Poles stay at their centre because
            // their axes are zero.
            float wobble = 1.0f + o.jitter * hashSigned(o.seed, i % ringCount_, jj);
            grid_[i * columns_ + j] =
                r.center + (r.axisA * std::cos(t) + r.axisB * std::sin(t)) * wobble;
        }
    }
}

// Which way round the faces go: outward from the ring centres, judged on the first quad
// that has an area.
bool MeshLoft::facesInward() const {
    const int columns = columns_;
    for (int i = 0; i + 1 < rows_; ++i) {
        const glm::vec3 &a = grid_[i * columns], &c = grid_[(i + 1) * columns + 1],
                        &d = grid_[(i + 1) * columns];
        const glm::vec3& b = grid_[i * columns + 1];
        // The normal of the unflipped order used by both side methods. Rings that rise along +Y
        // with axes +X and +Z face outward this way; with cross(axisA, axisB) along the path, as
        // cone sets them up, the result is inward and the sides get flipped.
        glm::vec3 n = glm::cross(d - a, c - a) + glm::cross(c - a, b - a);
        if (glm::dot(n, n) < MeshBuilder::degenerateArea) continue;
        glm::vec3 centre =
            0.5f * (rings_[i % ringCount_].center + rings_[(i + 1) % ringCount_].center);
        glm::vec3 mid = 0.25f * (a + b + c + d);
        return glm::dot(n, mid - centre) < 0.0f;
    }
    return false;
}

void MeshLoft::smoothSides() {
    const LoftOptions& o = options_;
    const std::vector<glm::vec3>& grid = grid_;
    const int ringCount = ringCount_, columns = columns_, rows = rows_;
    // Vertices that share a position share a normal (the uv seam and the poles).
    auto group = [&](int i, int j) {
        int ri = i % ringCount;
        // All columns of a pole share one slot. Elsewhere column 8 of 8 segments falls back on
        // column 0, and the closing row on ring 0.
        return isPole(rings_[ri]) ? ri * o.segments : ri * o.segments + j % o.segments;
    };
    std::vector<glm::vec3> sums(static_cast<std::size_t>(ringCount * o.segments), glm::vec3(0));
    std::vector<std::uint32_t> tris;
    auto addTri = [&](int a, int b, int c) {
        const glm::vec3 n = glm::cross(grid[b] - grid[a], grid[c] - grid[a]);
        // Next to a pole one half of each quad has no area and is dropped here.
        if (glm::dot(n, n) < MeshBuilder::degenerateArea) return;
        // Weighted by the corner angle, so how a quad is split does not tilt the normal.
        const glm::vec3 unit = glm::normalize(n);
        const int corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            int v = corners[k];
            glm::vec3 e1 = grid[corners[(k + 1) % 3]] - grid[v];
            glm::vec3 e2 = grid[corners[(k + 2) % 3]] - grid[v];
            float l1 = glm::length(e1), l2 = glm::length(e2);
            if (l1 <= 0.0f || l2 <= 0.0f) continue;
            // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
            float angle = std::acos(std::clamp(glm::dot(e1, e2) / (l1 * l2), -1.0f, 1.0f));
            sums[group(v / columns, v % columns)] += unit * angle;
        }
        tris.insert(tris.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                 static_cast<std::uint32_t>(c)});
    };
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < o.segments; ++j) {
            // Corners run a, b along this row and d, c along the next. With nine columns, row 2
            // column 0 gives a = 18, b = 19, d = 27 and c = 28.
            int a = i * columns + j, b = a + 1, d = a + columns, c = d + 1;
            if (flip_) {
                addTri(a, c, d);
                addTri(a, b, c);
            } else {
                addTri(a, d, c);
                addTri(a, c, b);
            }
        }
    }
    // The mesh may already hold other shapes, so the count must be read before any vertex of this
    // loft is added.
    const std::uint32_t base = static_cast<std::uint32_t>(builder_.mesh().vertexCount());
    float lastV = rings_[ringCount - 1].v;
    // The closing row continues the last step in v. A torus of 24 rings ends at 23/24, so the row
    // gets 1 rather than jumping back to 0.
    float closingV = lastV + (ringCount > 1 ? lastV - rings_[ringCount - 2].v : 1.0f);
    for (int i = 0; i < rows; ++i) {
        float v = i < ringCount ? rings_[i].v : closingV;
        for (int j = 0; j < columns; ++j) {
            glm::vec3 n = sums[group(i, j)];
            // A point whose triangles were all dropped has a zero sum, which cannot be normalised.
            n = glm::dot(n, n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
            float u = o.uStart + (o.uEnd - o.uStart) * static_cast<float>(j) / o.segments;
            // Every grid point is written in grid order, used or not, so that base plus a grid
            // index finds its vertex.
            builder_.vertex(grid[i * columns + j], n, {u, v});
        }
    }
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
        builder_.triangleIndices(base + tris[k], base + tris[k + 1], base + tris[k + 2]);
    }
}

void MeshLoft::facetedSides() {
    const LoftOptions& o = options_;
    const int columns = columns_;
    auto uvAt = [&](int index) {
        int i = index / columns, j = index % columns;
        // The closing row of a closed path has no ring of its own, so the clamp keeps the lookup
        // in range.
        float v = rings_[std::min(i, ringCount_ - 1)].v;
        return glm::vec2(o.uStart + (o.uEnd - o.uStart) * static_cast<float>(j) / o.segments, v);
    };
    auto emit = [&](int a, int b, int c) {
        // triangle gives each face its own three vertices and one flat normal, and skips faces
        // without area.
        builder_.triangle(grid_[a], grid_[b], grid_[c], uvAt(a), uvAt(b), uvAt(c));
    };
    for (int i = 0; i + 1 < rows_; ++i) {
        for (int j = 0; j < o.segments; ++j) {
            int a = i * columns + j, b = a + 1, d = a + columns, c = d + 1;
            if (flip_) {
                emit(a, c, d);
                emit(a, b, c);
            } else {
                emit(a, d, c);
                emit(a, c, b);
            }
        }
    }
}

void MeshLoft::cap(const Ring& ring, int ringIndex, const glm::vec3& outward) {
    const int columns = columns_;
    glm::vec3 n = outward;
    // Two rings with the same centre give no direction, so the normal of the ring's own plane is
    // used.
    if (glm::dot(n, n) < MeshBuilder::degenerateArea) n = glm::cross(ring.axisA, ring.axisB);
    n = glm::normalize(n);
    const int segments = columns - 1;
    // Caps add their own vertices because the side vertices carry different normals.
    std::uint32_t centre = builder_.vertex(ring.center, n, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(builder_.mesh().vertexCount());
    for (int j = 0; j < segments; ++j) {
        float t = kTwoPi * static_cast<float>(j) / segments;
        // Taking the rim from the grid keeps a jittered edge joined to the sides.
        builder_.vertex(grid_[ringIndex * columns + j], n,
                        {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    const glm::vec3& p0 = grid_[ringIndex * columns];
    const glm::vec3& p1 = grid_[ringIndex * columns + 1];
    bool forward = glm::dot(glm::cross(p0 - ring.center, p1 - ring.center), n) >= 0.0f;
    for (int j = 0; j < segments; ++j) {
        std::uint32_t a = first + j;
        // Wraps the last triangle back to the start: with 8 segments, j = 7 joins first + 7 to
        // first.
        std::uint32_t b = first + (j + 1) % segments;
        if (forward) {
            builder_.triangleIndices(centre, a, b);
        } else {
            builder_.triangleIndices(centre, b, a);
        }
    }
}

}  // namespace velorun
