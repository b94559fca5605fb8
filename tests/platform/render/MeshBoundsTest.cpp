#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace velorun {
namespace {

// The bounds are found lazily; what matters is that a read after any change sees it.
TEST(MeshBounds, FollowEveryKindOfChange) {
    Mesh mesh;
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(0.0f));
    mesh.addVertex({1, 2, 3});
    mesh.addVertex({-1, 0, 5});
    mesh.markChanged();
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, 0, 3));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(1, 2, 5));

    // Moved in place, as a baked clip writes its frame.
    mesh.positions[0] = {4, -2, 3};
    mesh.markChanged();
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, -2, 3));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(4, 0, 5));

    mesh.positions[1] = {0, 0, 0};
    mesh.recalculateBounds();
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(0, -2, 0));

    Mesh copy = mesh;
    EXPECT_EQ(copy.boundsMax(), glm::vec3(4, 0, 3));

    mesh.clear();
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(0.0f));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(0.0f));
}

// Letting go of the arrays keeps what the renderer and the statistics still ask for.
TEST(MeshBounds, ReleasedArraysKeepCountsBoundsAndSubMeshes) {
    Mesh mesh;
    for (const glm::vec3& p : {glm::vec3(-1, 0, 2), glm::vec3(3, 1, 2), glm::vec3(0, -4, 6)}) {
        mesh.addVertex(p);
    }
    mesh.addTriangle(0, 1, 2, 0);
    mesh.addTriangle(2, 1, 0, 1);
    mesh.markChanged();
    const std::uint64_t version = mesh.version();
    mesh.releaseArrays();
    EXPECT_TRUE(mesh.arraysReleased());
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_EQ(mesh.positions.capacity(), 0u) << "the memory goes, not just the size";
    EXPECT_TRUE(mesh.colors.empty());
    EXPECT_EQ(mesh.vertexCount(), 3u);
    EXPECT_EQ(mesh.triangleCount(), 2u);
    EXPECT_EQ(mesh.submeshes.size(), 2u);
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-1, -4, 2));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(3, 1, 6));
    EXPECT_EQ(mesh.version(), version) << "the GPU copy is still the mesh";

    mesh.clear();
    EXPECT_FALSE(mesh.arraysReleased());
    EXPECT_EQ(mesh.vertexCount(), 0u);
    mesh.addVertex({1, 1, 1});
    EXPECT_EQ(mesh.vertexCount(), 1u);
}

}  // namespace
}  // namespace velorun
