/*
 * Builds a frustum from a perspective projection matrix alone and asks it whether bounding spheres
 * count as visible. Each case supplies one sphere and the expected answer; nothing is drawn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace velorun {
namespace {

struct SphereCase {
    const char* name;
    glm::vec3 center;
    float radius;
    bool visible;
};

class FrustumTest : public ::testing::TestWithParam<SphereCase> {};

// A GL camera at the origin looking down -Z, 90 degrees, near 1, far 100.
TEST_P(FrustumTest, SpheresOutsideAnyPlaneAreRejected) {
    const glm::mat4 m = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const SphereCase& c = GetParam();
    EXPECT_EQ(Frustum::fromMatrix(m).intersectsSphere(c.center, c.radius), c.visible);
}

// The 90 degree field at aspect 1 puts the left plane at x = z, so the centre (-10.5, 0, -10) lies
// about 0.35 outside it. That is less than the radius 1, so the sphere still counts as visible.
INSTANTIATE_TEST_SUITE_P(Spheres, FrustumTest,
                         ::testing::Values(SphereCase{"Ahead", {0, 0, -10}, 1, true},
                                           SphereCase{"Behind", {0, 0, 10}, 1, false},
                                           SphereCase{"BeyondFar", {0, 0, -120}, 5, false},
                                           SphereCase{"StraddlingFar", {0, 0, -102}, 5, true},
                                           SphereCase{"FarLeft", {-30, 0, -10}, 1, false},
                                           SphereCase{
                                               "TouchingLeftEdge", {-10.5f, 0, -10}, 1, true},
                                           SphereCase{"AboveTheTop", {0, 30, -10}, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
