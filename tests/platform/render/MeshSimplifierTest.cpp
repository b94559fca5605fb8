#include "platform/render/MeshSimplifier.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"

namespace velorun {
namespace {

constexpr int kCells = 10;
constexpr float kSide = 0.1f;  // 1 cm between neighbouring vertices

// Two pieces side by side, touching along one border but sharing no edge: a finely cut
// plane in sub-mesh 0 and another in sub-mesh 1.
std::shared_ptr<Mesh> twoPieces() {
    auto mesh = std::make_shared<Mesh>();
    const auto piece = MeshPrimitives::plane({kSide, kSide}, kCells);
    mesh->append(*piece, glm::mat4(1.0f), 0);
    mesh->append(*piece, glm::translate(glm::mat4(1.0f), {kSide, 0, 0}), 1);
    return mesh;
}

std::size_t triangles(const std::vector<std::vector<std::uint32_t>>& lists) {
    std::size_t n = 0;
    for (const auto& l : lists) n += l.size() / 3;
    return n;
}

TEST(MeshSimplifier, JoinsCloseVerticesAlongEdgesWithinEachPieceOnly) {
    const auto mesh = twoPieces();
    const std::size_t firstPieceVertices = mesh->positions.size() / 2;
    struct Case {
        float size;
        bool fewer;
    };
    for (const Case& c : {Case{0.005f, false}, Case{0.025f, true}, Case{0.05f, true}}) {
        const auto low = MeshSimplifier::joinAlongEdges(*mesh, c.size);
        ASSERT_EQ(low.size(), mesh->submeshes.size());
        const std::size_t kept = triangles(low);
        if (c.fewer) {
            EXPECT_LT(kept, mesh->triangleCount() / 2) << c.size;
            EXPECT_GT(kept, 0u) << c.size;
        } else {
            EXPECT_EQ(kept, mesh->triangleCount()) << c.size;
        }
        for (std::size_t k = 0; k < low.size(); ++k) {
            for (std::uint32_t v : low[k]) {
                ASSERT_LT(v, mesh->positions.size());
                // Each piece keeps to its own vertices, though the two touch.
                EXPECT_EQ(v < firstPieceVertices, k == 0) << c.size;
            }
            for (std::size_t i = 0; i + 2 < low[k].size(); i += 3) {
                const std::set<std::uint32_t> corners(low[k].begin() + i, low[k].begin() + i + 3);
                EXPECT_EQ(corners.size(), 3u);  // no triangle without area
            }
        }
    }
}

TEST(MeshSimplifier, NoVertexMovesFurtherThanTheSize) {
    const auto mesh = twoPieces();
    constexpr float kSize = 0.03f;
    const auto low = MeshSimplifier::joinAlongEdges(*mesh, kSize);
    // Every vertex the low detail keeps is an original one in its place, and the low detail
    // covers the same square: its corners lie within the size of the original's.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const auto& l : low) {
        for (std::uint32_t v : l) {
            lo = glm::min(lo, mesh->positions[v]);
            hi = glm::max(hi, mesh->positions[v]);
        }
    }
    EXPECT_LE(glm::length(lo - mesh->boundsMin()), kSize * 1.5f);
    EXPECT_LE(glm::length(hi - mesh->boundsMax()), kSize * 1.5f);
}

}  // namespace
}  // namespace velorun
