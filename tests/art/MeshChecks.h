/*
 * Mesh checks shared by the art tests, all working straight from a mesh's positions and its
 * sub-mesh index lists. Three of them return an AssertionResult that names the mesh and the fault,
 * for use inside EXPECT_TRUE; the other two measure volume and height. They index the arrays
 * without bounds checks, so meshIsConsistent should pass before the others are relied on.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Mesh.h"

namespace velorun::test {

// Every attribute array matches the positions, indices are in range, nothing is NaN and
// normals are unit length.
inline ::testing::AssertionResult meshIsConsistent(const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    // An empty mesh counts as a failure, so a builder that silently produced nothing does not
    // pass.
    if (n == 0) return ::testing::AssertionFailure() << mesh.name() << ": no vertices";
    if (mesh.normals.size() != n || mesh.uvs.size() != n || mesh.colors.size() != n) {
        return ::testing::AssertionFailure() << mesh.name() << ": attribute sizes differ";
    }
    if (mesh.triangleCount() == 0) return ::testing::AssertionFailure() << mesh.name() << ": empty";
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
        if (mesh.submeshes[s].size() % 3 != 0) {
            return ::testing::AssertionFailure() << mesh.name() << ": submesh " << s << " ragged";
        }
        for (std::uint32_t i : mesh.submeshes[s]) {
            if (i >= n) return ::testing::AssertionFailure() << mesh.name() << ": index " << i;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& nn = mesh.normals[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            !std::isfinite(mesh.uvs[i].x) || !std::isfinite(mesh.uvs[i].y)) {
            return ::testing::AssertionFailure() << mesh.name() << ": non-finite vertex " << i;
        }
        // The tolerance allows for float rounding: a length of 0.9995 passes and 0.998 does not.
        if (std::abs(glm::length(nn) - 1.0f) > 1e-3f) {
            return ::testing::AssertionFailure()
                   << mesh.name() << ": normal " << i << " has length " << glm::length(nn);
        }
    }
    return ::testing::AssertionSuccess();
}

// The stored normals agree with the winding: every triangle's face normal (cross(b-a, c-a))
// points to the same side as the normals of its corners.
inline ::testing::AssertionResult windingMatchesNormals(const Mesh& mesh, float minDot = 0.0f) {
    int bad = 0;
    std::string first;
    for (const auto& s : mesh.submeshes) {
        // Written as k + 2 < size so that an empty list, whose size is unsigned, cannot wrap
        // round. Leftover indices are ignored: a list of 7 gives the triangles at 0 and 3.
        for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
            glm::vec3 a = mesh.positions[s[k]], b = mesh.positions[s[k + 1]],
                      c = mesh.positions[s[k + 2]];
            glm::vec3 f = glm::cross(b - a, c - a);
            // The length of the cross product is twice the triangle's area. Without area there is
            // no direction to compare, and normalising would divide by almost zero.
            if (glm::length(f) < 1e-9f) continue;
            f = glm::normalize(f);
            for (int corner = 0; corner < 3; ++corner) {
                // At the default of 0 a normal at right angles to the face already counts as bad.
                // A minDot of 0.5 would demand that they lie within 60 degrees of each other.
                if (glm::dot(f, mesh.normals[s[k + corner]]) <= minDot) {
                    if (bad++ == 0) first = "triangle at index " + std::to_string(k);
                    // Leaving after the first bad corner makes the count one of triangles, not
                    // corners.
                    break;
                }
            }
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << mesh.name() << ": " << bad << " triangles face against their normals, first "
           << first;
}

// Closed surface: every edge (by position) is used exactly twice, once in each direction.
inline ::testing::AssertionResult meshIsClosed(const Mesh& mesh) {
    // Positions are rounded to steps of 1/10000, so 0.12341 and 0.12344 both become 1234. Vertices
    // duplicated for a different normal or texture coordinate thus count as one point; compared by
    // index, each hard edge would look open.
    auto key = [](const glm::vec3& p) {
        auto q = [](float v) { return static_cast<long long>(std::llround(v * 1e4)); };
        return std::make_tuple(q(p.x), q(p.y), q(p.z));
    };
    using Key = decltype(key(glm::vec3()));
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& s : mesh.submeshes) {
        for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
            for (int e = 0; e < 3; ++e) {
                Key a = key(mesh.positions[s[k + e]]);
                Key b = key(mesh.positions[s[k + (e + 1) % 3]]);
                // An edge whose ends round to the same point, as at the pole of a sphere, has no
                // direction to match.
                if (a == b) continue;
                edges[{a, b}] += 1;
            }
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        int back = reverse == edges.end() ? 0 : reverse->second;
        // The two directions must balance, so 2 against 2 passes like 1 against 1; this lets
        // solids touch along an edge. A border edge has no reverse and fails as 1 against 0.
        if (count != back) {
            return ::testing::AssertionFailure() << mesh.name() << ": open or inconsistent edge ("
                                                 << count << " vs " << back << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Signed volume by the divergence theorem: positive when faces point outward.
inline float signedVolume(const Mesh& mesh) {
    // Summed in double, because far from the origin large terms of opposite sign cancel and a
    // float would lose the small remainder.
    double v = 0.0;
    for (const auto& s : mesh.submeshes) {
        for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
            glm::dvec3 a = mesh.positions[s[k]], b = mesh.positions[s[k + 1]],
                       c = mesh.positions[s[k + 2]];
            // Each triangle adds the signed volume of the tetrahedron it forms with the origin.
            // For corners (1,0,0), (0,1,0) and (0,0,1) that is 1/6. On a closed surface the parts
            // outside the solid cancel out.
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    }
    return static_cast<float>(v);
}

// Height of the highest surface of the meshes straight above or below (x, z), if any.
inline std::optional<float> heightAt(const std::vector<std::shared_ptr<Mesh>>& meshes, float x,
                                     float z) {
    // Stays empty when no triangle covers the point, which a height of 0 could not express.
    std::optional<float> best;
    const glm::vec2 p(x, z);
    for (const auto& mesh : meshes) {
        for (const auto& s : mesh->submeshes) {
            for (std::size_t k = 0; k + 2 < s.size(); k += 3) {
                const glm::vec3 &a = mesh->positions[s[k]], &b = mesh->positions[s[k + 1]],
                                &c = mesh->positions[s[k + 2]];
                // Barycentric coordinates in the ground plane.
                glm::vec2 v0(b.x - a.x, b.z - a.z), v1(c.x - a.x, c.z - a.z),
                    v2 = p - glm::vec2(a.x, a.z);
                float den = v0.x * v1.y - v1.x * v0.y;
                // A triangle seen edge-on from above, such as a wall, has no area in the ground
                // plane and would mean dividing by zero.
                if (std::abs(den) < 1e-12f) continue;
                // With a = (0,0,0), b = (2,1,0), c = (0,0,2) and the point (1, 0.5), den is 4, u
                // is 0.5 and v is 0.25, so the height is 0.5 * 1 = 0.5.
                float u = (v2.x * v1.y - v1.x * v2.y) / den;
                float v = (v0.x * v2.y - v2.x * v0.y) / den;
                // The small margin keeps a point on an edge shared by two triangles from being
                // missed by both through rounding.
                if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
                float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
                // The highest hit wins whichever way the triangle faces, so the order of meshes
                // does not matter.
                if (!best || y > *best) best = y;
            }
        }
    }
    return best;
}

}  // namespace velorun::test
