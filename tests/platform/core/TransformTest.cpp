/*
 * Checks the rotation conventions and the parent and child arithmetic of transforms. Euler angles
 * are in degrees, given as pitch, yaw and roll around x, y and z, with y up and forward along +z
 * when unrotated. Results are compared with a small tolerance because they pass through float
 * rotations.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/World.h"

namespace velorun {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, AxesFollowYawAndPitch) {
    Engine engine;
    auto& t = engine.world().createObject("T").transform();
    t.setEulerAngles({0, 90, 0});  // turn right
    expectNear(t.forward(), {1, 0, 0});
    expectNear(t.right(), {0, 0, -1});
    t.setEulerAngles({90, 0, 0});  // nose down
    expectNear(t.forward(), {0, -1, 0});
}

TEST(Transform, EulerRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 180), glm::vec3(45, 270, 0)}) {
        glm::quat q = Transform::fromEuler(e);
        glm::quat back = Transform::fromEuler(Transform::toEuler(q));
        // Compares rotations, not angles, since different angles can describe the same turn, such
        // as 350 and -10. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
}

TEST(Transform, ParentingKeepsWorldPoseWhenAsked) {
    Engine engine;
    World& w = engine.world();
    auto& parent = w.createObject("P").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    auto& child = w.createObject("C").transform();
    child.setPosition({10, 0, 5});
    child.setParent(&parent, true);
    expectNear(child.position(), {10, 0, 5});
    // The child lies (0, 0, 5) from the parent in the world. The parent's right axis points along
    // -z after the yaw, so that is -5 on local x, and the scale of 2 halves it to -2.5.
    expectNear(child.localPosition(), {-2.5f, 0, 0});
    // (1, 2, 3) goes to (16, 4, -2) in the world: scaled to (2, 4, 6), turned to (6, 4, -2), then
    // moved by 10 on x.
    expectNear(parent.inverseTransformPoint(parent.transformPoint({1, 2, 3})), {1, 2, 3});
    // With false the local values are kept instead of the world pose, so the old local position
    // becomes the world position.
    child.setParent(nullptr, false);
    expectNear(child.position(), {-2.5f, 0, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    auto& t = engine.world().createObject("T").transform();
    t.setPosition({0, 1, 0});
    t.lookAt(glm::vec3(3, 1, 4));
    // The target is (3, 0, 4) away, a distance of 5, which gives (0.6, 0, 0.8). Both points are at
    // height 1, so up stays vertical.
    expectNear(t.forward(), {0.6f, 0, 0.8f});
    expectNear(t.up(), {0, 1, 0});
}

TEST(Transform, ParentCycleIsRefused) {
    Engine engine;
    auto& a = engine.world().createObject("A").transform();
    auto& b = engine.world().createObject("B").transform();
    b.setParent(&a);
    // Would close a loop in which neither object has a root. The call changes nothing, and the
    // earlier link from b to a stays.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace velorun
