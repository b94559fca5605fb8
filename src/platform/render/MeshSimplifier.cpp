/*
 * Turns a mesh into shorter index lists over the same vertices. The edges of all submeshes go,
 * shortest first, into a union-find over the vertices, and each triangle is then rewritten with
 * the roots of its corners. Positions are only read, so the lists returned index the mesh's
 * existing arrays, one list per submesh in the same order.
 */
#include "platform/render/MeshSimplifier.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <numeric>

#include "platform/render/Mesh.h"

namespace velorun {

std::vector<MeshSimplifier::Edge> MeshSimplifier::edgesOf(const Mesh& mesh) {
    const auto n = static_cast<std::uint32_t>(mesh.positions.size());
    std::vector<Edge> edges;
    for (const auto& s : mesh.submeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint32_t a = s[i + k];
                std::uint32_t b = s[i + (k + 1) % 3];
                if (a >= n || b >= n || a == b) continue;
                if (a > b) std::swap(a, b);
                edges.push_back({glm::distance(mesh.positions[a], mesh.positions[b]), a, b});
            }
        }
    }
    // Two triangles sharing an edge add it twice. With the smaller index first, both copies have
    // equal length and indices, so the sort puts them side by side, as std::unique needs. The
    // index tie-break also fixes the order of equally long edges.
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
        if (x.length != y.length) return x.length < y.length;
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    edges.erase(std::unique(edges.begin(), edges.end(),
                            [](const Edge& x, const Edge& y) { return x.a == y.a && x.b == y.b; }),
                edges.end());
    return edges;
}

std::uint32_t MeshSimplifier::root(std::vector<std::uint32_t>& parent, std::uint32_t v) {
    while (parent[v] != v) {
        // Points v at its grandparent on the way up, so later lookups walk a shorter chain.
        parent[v] = parent[parent[v]];
        v = parent[v];
    }
    return v;
}

std::vector<std::vector<std::uint32_t>> MeshSimplifier::joinAlongEdges(const Mesh& mesh,
                                                                       float size) {
    const auto n = static_cast<std::uint32_t>(mesh.positions.size());
    std::vector<std::uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    // How far the members of a group lie from the vertex that stands for it.
    std::vector<float> reach(n, 0.0f);
    for (const Edge& e : edgesOf(mesh)) {
        if (e.length >= size) break;
        std::uint32_t into = root(parent, e.a);
        std::uint32_t joined = root(parent, e.b);
        if (into == joined) continue;
        // The narrower group joins the wider one.
        if (reach[joined] > reach[into]) std::swap(into, joined);
        const float d = glm::distance(mesh.positions[into], mesh.positions[joined]);
        // By the triangle inequality no member of the joined group lies further than this sum from
        // the kept vertex. With size 1 and d 0.6, a reach of 0.3 gives 0.9 and joins, while 0.5
        // gives 1.1 and is passed over; a later edge may still join either group.
        if (d + reach[joined] > size) continue;
        parent[joined] = into;
        reach[into] = std::max(reach[into], d + reach[joined]);
    }
    std::vector<std::vector<std::uint32_t>> out(mesh.submeshes.size());
    for (std::size_t k = 0; k < mesh.submeshes.size(); ++k) {
        const auto& s = mesh.submeshes[k];
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            // An index past the positions has no entry in parent, so the triangle is dropped
            // before root() can read there.
            if (s[i] >= n || s[i + 1] >= n || s[i + 2] >= n) continue;
            const std::uint32_t a = root(parent, s[i]);
            const std::uint32_t b = root(parent, s[i + 1]);
            const std::uint32_t c = root(parent, s[i + 2]);
            if (a == b || b == c || a == c) continue;
            out[k].insert(out[k].end(), {a, b, c});
        }
    }
    return out;
}

}  // namespace velorun
