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

}  // namespace
}  // namespace velorun
